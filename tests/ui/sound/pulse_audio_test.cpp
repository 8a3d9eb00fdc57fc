// The sounds as a listener hears them: a private PulseAudio server with a null sink, a
// recording of the sink's monitor, and the beats counted in it. Each test starts its own server
// in its own temporary folder, so nothing of the machine's sound set-up is used or disturbed.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "gears/gear_catalog.h"
#include "model/sound_port.h"
#include "model/workspace.h"
#include "support/qt_test_app.h"
#include "ui/main/main_form.h"
#include "ui/sound/qt_sound_port.h"

namespace gearsim {
namespace {

constexpr int kRecordRate = 44100;
constexpr int kBlockFrames = kRecordRate / 100;  // 10 ms blocks for the loudness envelope
// The null sink's monitor is digital silence between sounds; the quietest beat (volume word
// 0x07000700) starts near 200.
constexpr double kSilenceRms = 30.0;
constexpr int kRefractoryBlocks = 6;  // two starts less than 60 ms apart are one

// One PulseAudio server of the test's own: a null sink and a socket in a temporary folder. It
// exits by itself a few seconds after its last client if the test dies without stopping it.
class PrivatePulseServer {
 public:
  bool Start(QString* why) {
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (daemon.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty()) {
      *why = QStringLiteral("pulseaudio, parec or pactl not found: scripts/setup installs them");
      return false;
    }
    if (!dir_.isValid()) {
      *why = QStringLiteral("no temporary folder");
      return false;
    }
    QDir(dir_.path()).mkpath(QStringLiteral("run"));
    socket_ = dir_.filePath(QStringLiteral("native"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir_.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.path());
    env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), dir_.filePath(QStringLiteral("run")));
    env.insert(QStringLiteral("PULSE_STATE_PATH"), dir_.filePath(QStringLiteral("run")));
    env.remove(QStringLiteral("PULSE_SERVER"));
    daemon_.setProcessEnvironment(env);
    daemon_.setStandardInputFile(QProcess::nullDevice());
    daemon_.setStandardOutputFile(QProcess::nullDevice());
    daemon_.setStandardErrorFile(dir_.filePath(QStringLiteral("pulseaudio.log")));
    // -n: no default configuration. A user daemon run as root, as CI runs, only warns. The null
    // sink renders without rewinds, so the monitor carries each sound once, as it was played.
    daemon_.start(
        daemon,
        {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
         QStringLiteral("--exit-idle-time=5"), QStringLiteral("--use-pid-file=no"),
         QStringLiteral("--disable-shm=yes"), QStringLiteral("--system=no"), QStringLiteral("-L"),
         QStringLiteral("module-null-sink sink_name=gearsim_null norewinds=1"),
         QStringLiteral("-L"),
         QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + socket_});
    if (!daemon_.waitForStarted(5000)) {
      *why = QStringLiteral("pulseaudio did not start");
      return false;
    }
    clientEnv_ = QProcessEnvironment::systemEnvironment();
    clientEnv_.insert(QStringLiteral("PULSE_SERVER"), Server());
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 10000) {
      if (daemon_.state() == QProcess::NotRunning) break;
      QProcess info;
      info.setProcessEnvironment(clientEnv_);
      info.start(QStringLiteral("pactl"), {QStringLiteral("info")});
      if (info.waitForFinished(3000) && info.exitStatus() == QProcess::NormalExit &&
          info.exitCode() == 0)
        return true;
      QTest::qWait(100);
    }
    QFile log(dir_.filePath(QStringLiteral("pulseaudio.log")));
    log.open(QIODevice::ReadOnly);
    *why = QStringLiteral("pulseaudio did not answer: ") + QString::fromUtf8(log.readAll());
    return false;
  }

  ~PrivatePulseServer() {
    StopRecording();
    if (daemon_.state() != QProcess::NotRunning) {
      daemon_.terminate();
      if (!daemon_.waitForFinished(3000)) daemon_.kill();
      daemon_.waitForFinished(3000);
    }
  }

  QString Server() const { return QStringLiteral("unix:") + socket_; }

  // Records the null sink's monitor as mono 16-bit samples until StopRecording.
  bool StartRecording() {
    recording_ = dir_.filePath(QStringLiteral("monitor.raw"));
    recorder_.setProcessEnvironment(clientEnv_);
    recorder_.setStandardInputFile(QProcess::nullDevice());
    recorder_.setStandardOutputFile(recording_);
    recorder_.start(
        QStringLiteral("parec"),
        {QStringLiteral("--device=gearsim_null.monitor"), QStringLiteral("--raw"),
         QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
         QStringLiteral("--rate=%1").arg(kRecordRate), QStringLiteral("--latency-msec=20")});
    if (!recorder_.waitForStarted(5000)) return false;
    QTest::qWait(500);  // the recording stream is connected and running
    return recorder_.state() == QProcess::Running;
  }

  std::vector<std::int16_t> StopRecording() {
    std::vector<std::int16_t> samples;
    if (recorder_.state() == QProcess::NotRunning) return samples;
    recorder_.terminate();
    if (!recorder_.waitForFinished(3000)) recorder_.kill();
    recorder_.waitForFinished(3000);
    QFile file(recording_);
    if (!file.open(QIODevice::ReadOnly)) return samples;
    const QByteArray bytes = file.readAll();
    samples.resize(static_cast<std::size_t>(bytes.size()) / sizeof(std::int16_t));
    std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(std::int16_t));
    return samples;
  }

 private:
  QTemporaryDir dir_;
  QString socket_;
  QProcess daemon_;
  QProcess recorder_;
  QProcessEnvironment clientEnv_;
  QString recording_;
};

std::vector<double> Envelope(const std::vector<std::int16_t>& samples) {
  std::vector<double> rms;
  for (std::size_t at = 0; at + kBlockFrames <= samples.size(); at += kBlockFrames) {
    double sum = 0;
    for (std::size_t i = at; i < at + kBlockFrames; ++i) sum += double(samples[i]) * samples[i];
    rms.push_back(std::sqrt(sum / kBlockFrames));
  }
  return rms;
}

struct Heard {
  int starts =
      0;  // sounds that began: the loudness doubled within 30 ms, or jumped by half at once
  int soundingBlocks = 0;  // 10 ms blocks above silence
  double loudest = 0;      // highest block loudness
  std::string envelope;    // the block loudnesses, shown when a count is wrong
};

Heard Listen(const std::vector<std::int16_t>& samples) {
  const std::vector<double> e = Envelope(samples);
  Heard heard;
  for (double v : e) heard.envelope += std::to_string(std::lround(v)) + ' ';
  int last = -kRefractoryBlocks;
  for (int k = 0; k < static_cast<int>(e.size()); ++k) {
    double before = 0;  // the loudest of the three blocks before
    for (int j = std::max(0, k - 3); j < k; ++j)
      before = std::max(before, e[static_cast<std::size_t>(j)]);
    const double now = e[static_cast<std::size_t>(k)];
    if (now >= kSilenceRms) ++heard.soundingBlocks;
    heard.loudest = std::max(heard.loudest, now);
    // A beat that cuts the one before can land while the old one is still loud, where it shows
    // as a sudden jump out of the decay rather than as a doubling over the last blocks.
    const double previous = k > 0 ? e[static_cast<std::size_t>(k - 1)] : 0;
    const bool rose = now >= 2 * before || now >= 1.5 * previous;
    if (now >= kSilenceRms && rose && k - last >= kRefractoryBlocks) {
      ++heard.starts;
      last = k;
    }
  }
  return heard;
}

// Every test runs in a folder holding the shipped wave files, with the server as the one Qt
// Multimedia talks to; the server must be set before Qt first looks for audio devices.
class PulseAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QString why;
    ASSERT_TRUE(server_.Start(&why)) << why.toStdString();
    qputenv("PULSE_SERVER", server_.Server().toUtf8());
    testing::TestApp();
    ASSERT_TRUE(assets_.isValid());
    for (const char* name : {"Exhaust.wav", "Error.wav"}) {
      ASSERT_TRUE(
          QFile::copy(QStringLiteral(GEARSIM_ASSET_DIR "/") + name, assets_.filePath(name)));
    }
    previous_ = QDir::currentPath();
    QDir::setCurrent(assets_.path());
    ASSERT_TRUE(server_.StartRecording());
  }
  void TearDown() override {
    if (!previous_.isEmpty()) QDir::setCurrent(previous_);
  }

  PrivatePulseServer server_;
  QTemporaryDir assets_;
  QString previous_;
};

// A port that counts the sounds started and passes everything on to the real one.
class CountingPort final : public SoundPort {
 public:
  explicit CountingPort(SoundPort& real) : real_(real) {}
  void PlayFile(std::string_view f) override {
    ++files;
    real_.PlayFile(f);
  }
  void PlayNamed(std::string_view n) override {
    ++named;
    real_.PlayNamed(n);
  }
  void SetVolume(std::uint32_t v) override { real_.SetVolume(v); }
  void Beep() override { real_.Beep(); }
  int files = 0;
  int named = 0;

 private:
  SoundPort& real_;
};

TEST_F(PulseAudioTest, EveryBeatIsHeardWhetherItEndsOrIsCutByTheNext) {
  QtSoundPort port;
  ASSERT_TRUE(port.HasOutput());
  // Whole beats 400 ms apart at volumes of the beat table from the quietest up, then beats
  // 100 ms apart that each cut the one before.
  const std::uint32_t volumes[] = {0x07000700u, 0x14001400u, 0x40004000u, 0x60006000u, 0xF000F000u};
  int played = 0;
  for (int round = 0; round < 2; ++round) {
    for (std::uint32_t volume : volumes) {
      port.SetVolume(volume);
      port.PlayFile("Exhaust.wav");
      ++played;
      QTest::qWait(400);
    }
  }
  port.SetVolume(0x60006000u);
  for (int i = 0; i < 10; ++i, ++played) {
    port.PlayFile("Exhaust.wav");
    QTest::qWait(100);
  }
  QTest::qWait(500);
  const Heard heard = Listen(server_.StopRecording());
  EXPECT_EQ(heard.starts, played) << heard.envelope;
  EXPECT_GT(heard.loudest, 1000.0);
}

TEST_F(PulseAudioTest, TheErrorSoundIsHeardWholeEachTime) {
  QtSoundPort port;
  ASSERT_TRUE(port.HasOutput());
  port.SetVolume(kHalfVolume);
  constexpr int kTimes = 6;
  for (int i = 0; i < kTimes; ++i) {
    port.PlayNamed("Error.wav");
    QTest::qWait(500);
  }
  const Heard heard = Listen(server_.StopRecording());
  EXPECT_EQ(heard.starts, kTimes) << heard.envelope;
  // Error.wav lasts 240 ms: each start is followed by the whole sound, not a click.
  EXPECT_GE(heard.soundingBlocks, kTimes * 20);
  EXPECT_LE(heard.soundingBlocks, kTimes * 28);
}

// The running program with the steam display on: at the start-up step of 10 degrees the right
// cylinder's two beats per revolution, 18 in 5 seconds at 64 frames a second, each one heard.
TEST_F(PulseAudioTest, TheRunningGearsBeatsAreHeard) {
  std::unique_ptr<GearModel> gear = MakeGear("corvane");
  Workspace ws(*gear);
  StartUp(ws);
  auto form = std::make_unique<TMainForm>(ws);
  form->WireCommand(MainCommand::SetSteam);
  ASSERT_TRUE(form->Sound().HasOutput());
  CountingPort counting(form->Sound());
  form->Command(MainCommand::SetSteam)->trigger();
  ASSERT_TRUE(ws.display.SteamDisplayOn);
  form->Services().sound = &counting;
  QTest::qWait(5000);
  form->Stop();
  form->Services().sound = &form->Sound();
  QTest::qWait(500);
  const Heard heard = Listen(server_.StopRecording());
  // 18 at the full 64 frames a second; a slow machine runs fewer frames, never more.
  EXPECT_GE(counting.files, 10);
  EXPECT_LE(counting.files, 19);
  EXPECT_EQ(heard.starts, counting.files + counting.named) << heard.envelope;
}

}  // namespace
}  // namespace gearsim
