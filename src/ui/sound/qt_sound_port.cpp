// Qt Multimedia sound. Nothing here blocks: effects load in the background and start when
// loaded; without an audio output, or with a missing file, nothing plays and nothing fails.
#include "ui/sound/qt_sound_port.h"

#include <QApplication>
#include <QAudioDevice>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <algorithm>

#include "io/data_files.h"

namespace gearsim {

float EffectVolumeOf(std::uint32_t volume) {
  const std::uint16_t level = std::max(LeftLevel(volume), RightLevel(volume));
  return static_cast<float>(level) / 65535.0f;
}

QtSoundPort::QtSoundPort(QObject* parent) : QObject(parent) {
  hasOutput_ = !QMediaDevices::audioOutputs().isEmpty();
}

QtSoundPort::~QtSoundPort() = default;

QSoundEffect* QtSoundPort::EffectFor(const QString& path) {
  auto it = effects_.find(path);
  if (it == effects_.end()) {
    auto effect = std::make_unique<QSoundEffect>();
    effect->setSource(QUrl::fromLocalFile(path));
    effect->setVolume(effectVolume_);
    it = effects_.emplace(path, std::move(effect)).first;
  }
  return it->second.get();
}

void QtSoundPort::PlayFile(std::string_view fileName) {
  // The sound still playing stops even when the new one cannot be played.
  if (playing_ != nullptr) playing_->stop();
  playing_ = nullptr;
  if (!hasOutput_) return;
  // The working directory first, then the installed data folder.
  const QString path =
      QDir::current().absoluteFilePath(QFile::decodeName(FindDataFile(fileName).c_str()));
  if (!QFileInfo(path).isFile()) return;
  playing_ = EffectFor(path);
  playing_->play();
}

void QtSoundPort::PlayNamed(std::string_view name) { PlayFile(name); }

void QtSoundPort::SetVolume(std::uint32_t volume) {
  effectVolume_ = EffectVolumeOf(volume);
  for (auto& [path, effect] : effects_) effect->setVolume(effectVolume_);
}

void QtSoundPort::Beep() { QApplication::beep(); }

}  // namespace gearsim
