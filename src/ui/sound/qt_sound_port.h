// The programs' sound through Qt Multimedia: wave files by bare name, from the working directory
// or else the installed data folder (FindDataFile), played on one audio stream that stays open
// once the first sound has started and is fed from a thread of its own, so that a slow frame of
// the window never starves it; a new sound cuts the one still playing at once. The volume word
// scales the two channels as a wave device's volume does, and the beep is the desktop's.
#pragma once

#include <QIODevice>
#include <QObject>
#include <QString>
#include <QThread>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "model/sound_port.h"

class QAudioSink;

namespace gearsim {

// Channel gains 0..1 of the volume word: low 16 bits left, high 16 bits right.
struct ChannelGains {
  float left = 0.0f;
  float right = 0.0f;
};
ChannelGains ChannelGainsOf(std::uint32_t volume);

// The samples the stream reads: the current sound from where it has got to, scaled by the
// channel gains, then silence. Starting a sound replaces the current one. The window's thread
// starts and cuts sounds while the audio thread reads.
class SoundStream final : public QIODevice {
  Q_OBJECT

 public:
  using Samples = std::shared_ptr<const std::vector<std::int16_t>>;  // stereo frames

  explicit SoundStream(QObject* parent = nullptr);

  void Start(Samples sound);
  void Cut();
  void SetGains(ChannelGains gains);
  bool IsSounding() const;

  bool isSequential() const override { return true; }
  qint64 bytesAvailable() const override;

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  mutable std::mutex mutex_;  // the audio back end may read from its own thread
  Samples sound_;
  std::size_t position_ = 0;  // next sample of sound_
  ChannelGains gains_;
};

class QtSoundPort final : public QObject, public SoundPort {
  Q_OBJECT

 public:
  // The rate every sound is brought to, so that one stream plays them all.
  static constexpr int kOutputRate = 44100;

  explicit QtSoundPort(QObject* parent = nullptr);
  ~QtSoundPort() override;

  void PlayFile(std::string_view fileName) override;
  // There are no system sounds by name here, so a named sound is the wave file of that name.
  void PlayNamed(std::string_view name) override;
  void SetVolume(std::uint32_t volume) override;
  void Beep() override;

  // False when the machine has no audio output; every play is then skipped.
  bool HasOutput() const { return hasOutput_; }
  // The channel gains that SetVolume last applied.
  ChannelGains Gains() const { return gains_; }

 private:
  SoundStream::Samples SoundFor(const QString& path);
  void EnsureStreamRunning();

  bool hasOutput_ = false;
  ChannelGains gains_;
  std::map<QString, SoundStream::Samples> sounds_;  // read once per file
  QThread audioThread_;
  SoundStream stream_;                // lives in audioThread_ once the thread runs
  std::unique_ptr<QAudioSink> sink_;  // created, used and ended in audioThread_ only
};

}  // namespace gearsim
