// The programs' sound through Qt Multimedia: wave files by bare name, from the working directory
// or else the installed data folder (FindDataFile), as sound effects; the volume word applied to
// every effect, and the desktop's beep.
#pragma once

#include <QObject>
#include <QString>
#include <map>
#include <memory>

#include "model/sound_port.h"

class QSoundEffect;

namespace gearsim {

class QtSoundPort final : public QObject, public SoundPort {
  Q_OBJECT

 public:
  explicit QtSoundPort(QObject* parent = nullptr);
  ~QtSoundPort() override;

  void PlayFile(std::string_view fileName) override;
  // There are no system sounds by name here, so a named sound is the wave file of that name.
  void PlayNamed(std::string_view name) override;
  // A sound effect has one volume: the louder of the two channel levels, linear in 0..0xFFFF.
  void SetVolume(std::uint32_t volume) override;
  void Beep() override;

  // False when the machine has no audio output; every play is then skipped.
  bool HasOutput() const { return hasOutput_; }
  // The effect volume that SetVolume last applied, 0..1.
  float EffectVolume() const { return effectVolume_; }

 private:
  QSoundEffect* EffectFor(const QString& path);

  bool hasOutput_ = false;
  float effectVolume_ = 0.5f;
  std::map<QString, std::unique_ptr<QSoundEffect>> effects_;  // loaded once per file
  QSoundEffect* playing_ = nullptr;
};

// Maps the volume word onto a sound effect's single linear volume.
float EffectVolumeOf(std::uint32_t volume);

}  // namespace gearsim
