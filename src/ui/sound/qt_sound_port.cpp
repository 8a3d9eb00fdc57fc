// Qt Multimedia sound on one pull-mode audio stream. Reading and starting a sound never wait on
// the audio server; without an audio output, or with a missing or unreadable file, nothing plays
// and nothing fails.
//
// One open stream fed by the program is used rather than a sound effect per file: restarting an
// effect for every beat loses most of the beats, and opening a stream per beat starts late, so a
// beat would be heard long after the exhaust it belongs to.
#include "ui/sound/qt_sound_port.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

#include "io/data_files.h"
#include "io/wave_file.h"

namespace gearsim {
namespace {

constexpr int kStreamChannels = 2;
constexpr qsizetype kBytesPerFrame = kStreamChannels * static_cast<qsizetype>(sizeof(std::int16_t));
// 100 ms of buffer, Qt's own default: a beat still comes with its exhaust, and a busy machine
// does not starve the stream into gaps.
constexpr qsizetype kStreamBufferBytes = QtSoundPort::kOutputRate * kBytesPerFrame * 100 / 1000;
// The largest wave file read; the shipped sounds are a few kilobytes.
constexpr qint64 kMaxWaveFileBytes = 16 * 1024 * 1024;

std::int16_t Scaled(std::int16_t sample, float gain) {
  const float v = std::nearbyint(static_cast<float>(sample) * gain);
  return static_cast<std::int16_t>(std::clamp(v, -32768.0f, 32767.0f));
}

}  // namespace

ChannelGains ChannelGainsOf(std::uint32_t volume) {
  return {static_cast<float>(LeftLevel(volume)) / 65535.0f,
          static_cast<float>(RightLevel(volume)) / 65535.0f};
}

// Open from the start and unbuffered: a buffer in front of the stream would delay every start
// by its length.
SoundStream::SoundStream(QObject* parent) : QIODevice(parent) {
  QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void SoundStream::Start(Samples sound) {
  const std::lock_guard lock(mutex_);
  sound_ = std::move(sound);
  position_ = 0;
}

void SoundStream::Cut() {
  const std::lock_guard lock(mutex_);
  sound_.reset();
  position_ = 0;
}

void SoundStream::SetGains(ChannelGains gains) {
  const std::lock_guard lock(mutex_);
  gains_ = gains;
}

bool SoundStream::IsSounding() const {
  const std::lock_guard lock(mutex_);
  return sound_ != nullptr && position_ < sound_->size();
}

// Always ready: between sounds the stream plays silence, so it never runs dry and stops.
qint64 SoundStream::bytesAvailable() const {
  return kStreamBufferBytes + QIODevice::bytesAvailable();
}

qint64 SoundStream::readData(char* data, qint64 maxSize) {
  const std::lock_guard lock(mutex_);
  const auto frames = static_cast<std::size_t>(std::max<qint64>(maxSize, 0) / kBytesPerFrame);
  std::span<std::int16_t> out(reinterpret_cast<std::int16_t*>(data), frames * kStreamChannels);
  std::size_t i = 0;
  if (sound_ != nullptr) {
    const std::vector<std::int16_t>& s = *sound_;
    for (; i < out.size() && position_ + 1 < s.size(); i += 2, position_ += 2) {
      out[i] = Scaled(s[position_], gains_.left);
      out[i + 1] = Scaled(s[position_ + 1], gains_.right);
    }
    if (position_ + 1 >= s.size()) sound_.reset();
  }
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(i), out.end(), std::int16_t{0});
  return static_cast<qint64>(out.size() * sizeof(std::int16_t));
}

QtSoundPort::QtSoundPort(QObject* parent) : QObject(parent) {
  hasOutput_ = !QMediaDevices::audioOutputs().isEmpty();
  SetVolume(kHalfVolume);
}

QtSoundPort::~QtSoundPort() {
  if (!audioThread_.isRunning()) return;
  QMetaObject::invokeMethod(
      &stream_, [this] { sink_.reset(); }, Qt::BlockingQueuedConnection);
  audioThread_.quit();
  audioThread_.wait();
}

SoundStream::Samples QtSoundPort::SoundFor(const QString& path) {
  if (auto it = sounds_.find(path); it != sounds_.end()) return it->second;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxWaveFileBytes) return nullptr;
  const QByteArray bytes = file.readAll();
  const auto pcm = ParseWave(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                       static_cast<std::size_t>(bytes.size())));
  if (!pcm) return nullptr;  // not cached: a file put right later plays
  auto samples = std::make_shared<const std::vector<std::int16_t>>(ToStereo(*pcm, kOutputRate));
  sounds_.emplace(path, samples);
  return samples;
}

// Starts the stream on the audio thread without waiting for it: the sound already set in the
// stream is the first thing it plays. A stream that the server ended is started again.
void QtSoundPort::EnsureStreamRunning() {
  if (!audioThread_.isRunning()) {
    audioThread_.setObjectName(QStringLiteral("gearsim audio"));
    stream_.moveToThread(&audioThread_);
    audioThread_.start();
  }
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  QMetaObject::invokeMethod(&stream_, [this, device] {
    if (sink_ != nullptr && sink_->state() != QAudio::StoppedState) return;
    if (sink_ == nullptr) {
      QAudioFormat format;
      format.setSampleRate(kOutputRate);
      format.setChannelCount(kStreamChannels);
      format.setSampleFormat(QAudioFormat::Int16);
      if (device.isNull() || !device.isFormatSupported(format)) return;
      sink_ = std::make_unique<QAudioSink>(device, format);
      sink_->setBufferSize(kStreamBufferBytes);
    }
    sink_->start(&stream_);
  });
}

void QtSoundPort::PlayFile(std::string_view fileName) {
  // The sound still playing stops even when the new one cannot be played.
  stream_.Cut();
  if (!hasOutput_) return;
  // The working directory first, then the installed data folder.
  const QString path =
      QDir::current().absoluteFilePath(QFile::decodeName(FindDataFile(fileName).c_str()));
  if (!QFileInfo(path).isFile()) return;
  SoundStream::Samples sound = SoundFor(path);
  if (sound == nullptr || sound->empty()) return;
  stream_.Start(std::move(sound));
  EnsureStreamRunning();
}

void QtSoundPort::PlayNamed(std::string_view name) { PlayFile(name); }

void QtSoundPort::SetVolume(std::uint32_t volume) {
  gains_ = ChannelGainsOf(volume);
  stream_.SetGains(gains_);
}

void QtSoundPort::Beep() { QApplication::beep(); }

}  // namespace gearsim
