// Sound through SDL's audio: a played file reaches the device (SDL's disk driver writes what it
// plays to a file), a machine without an audio device stays silent without failing, a pipe in
// place of a sound file does not block, and no audio thread stays behind a closed device.

#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <thread>
#include <vector>

#include "platform/backend.h"
#include "platform/draw.h"
#include "platform/services.h"
#include "platform/window.h"
#include "xvfb.h"

namespace tu = tavixunit;

namespace xv = velmora::xvfb;

namespace {

void Put(std::vector<uint8_t>& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The samples of a square wave, 16-bit, each written to every channel.
std::vector<uint8_t> ToneSamples(int frames, int channels, int16_t height) {
  std::vector<uint8_t> samples;
  for (int i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) Put(samples, static_cast<uint16_t>((i / 10) % 2 == 0 ? height : -height), 2);
  }
  return samples;
}

// A quarter second of a loud square wave, 16-bit mono at 8000 Hz unless told otherwise.
std::string WriteTone(const std::string& path, int rate = 8000, int channels = 1, int16_t height = 12000) {
  const std::vector<uint8_t> samples = ToneSamples(rate / 4, channels, height);
  std::vector<uint8_t> file;
  for (char c : std::string("RIFF")) file.push_back(static_cast<uint8_t>(c));
  Put(file, static_cast<uint32_t>(36 + samples.size()), 4);
  for (char c : std::string("WAVEfmt ")) file.push_back(static_cast<uint8_t>(c));
  Put(file, 16, 4);
  Put(file, 1, 2);
  Put(file, static_cast<uint32_t>(channels), 2);
  Put(file, static_cast<uint32_t>(rate), 4);
  Put(file, static_cast<uint32_t>(rate * channels * 2), 4);
  Put(file, static_cast<uint32_t>(channels * 2), 2);
  Put(file, 16, 2);
  for (char c : std::string("data")) file.push_back(static_cast<uint8_t>(c));
  Put(file, static_cast<uint32_t>(samples.size()), 4);
  file.insert(file.end(), samples.begin(), samples.end());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  return path;
}

std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whether the file SDL's disk driver writes holds a sample louder than `above`.
bool HasLoudSample(const std::string& raw, int above = 4000) {
  const std::vector<uint8_t> bytes = FileBytes(raw);
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const int16_t sample = static_cast<int16_t>(bytes[i] | (bytes[i + 1] << 8));
    if (sample > above || sample < -above) return true;
  }
  return false;
}

size_t ThreadCount() {
  size_t count = 0;
  for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++count;
  return count;
}

TEST(RealSound, PlayedFileReachesTheDevice) {
  const std::string tone = WriteTone(::testing::TempDir() + "velmora_tone.wav");
  const std::string raw = ::testing::TempDir() + "velmora_disk_audio.raw";
  std::remove(raw.c_str());
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  tu::PlaySoundFile("/no/such/sound.wav");  // ignored
  tu::PlaySoundFile(tone);
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  tu::StopSound();
  EXPECT_TRUE(HasLoudSample(raw));
  std::remove(raw.c_str());
  std::remove(tone.c_str());
}

// A device opened afresh takes the format of the sound that opens it, so the sound reaches it
// sample for sample; a sound of another format while it is open is converted and plays too.
TEST(RealSound, FreshDeviceTakesTheSoundsFormatAndConvertsOthers) {
  const std::string tone = WriteTone(::testing::TempDir() + "velmora_tone4.wav");
  const std::string loud = WriteTone(::testing::TempDir() + "velmora_tone5.wav", 22050, 2, 24000);
  const std::string raw = ::testing::TempDir() + "velmora_disk_audio4.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  tu::StopSound();
  tu::backend::ReleaseDrainedSound();
  std::remove(raw.c_str());
  tu::PlaySoundFile(tone);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const std::vector<uint8_t> heard = FileBytes(raw);
  const std::vector<uint8_t> played = ToneSamples(2000, 1, 12000);
  const auto start = std::search(heard.begin(), heard.end(), played.begin(), played.begin() + 4);
  ASSERT_NE(start, heard.end()) << "the tone did not reach the device";
  ASSERT_GE(heard.end() - start, static_cast<std::ptrdiff_t>(played.size()));
  EXPECT_TRUE(std::equal(played.begin(), played.end(), start)) << "the device did not play the tone as read";
  EXPECT_FALSE(HasLoudSample(raw, 16000));
  tu::PlaySoundFile(loud);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_TRUE(HasLoudSample(raw, 16000)) << "the 22050 Hz stereo sound did not play on the 8000 Hz device";
  tu::StopSound();
  tu::backend::ReleaseDrainedSound();
  for (const std::string& path : {tone, loud, raw}) std::remove(path.c_str());
}

TEST(RealSound, PipeInPlaceOfASoundFileIsSilenceWithoutBlocking) {
  const std::string pipe = ::testing::TempDir() + "velmora_pipe.wav";
  std::remove(pipe.c_str());
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::future<void> played = std::async(std::launch::async, [&] { tu::PlaySoundFile(pipe); });
  const bool returned = played.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  EXPECT_TRUE(returned) << "the sound waited for a writer to the pipe";
  if (!returned) close(open(pipe.c_str(), O_WRONLY));  // a writer that ends at once frees it
  played.wait();
  std::remove(pipe.c_str());
}

// A drained device is closed with the whole audio subsystem, so none of its threads keeps waking
// the process; the next sound starts it again and plays.
TEST(RealSound, DrainedDeviceLeavesNoAudioThreadAndTheNextSoundPlays) {
  const std::string tone = WriteTone(::testing::TempDir() + "velmora_tone3.wav");
  const std::string raw = ::testing::TempDir() + "velmora_disk_audio3.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  tu::StopSound();
  tu::backend::ReleaseDrainedSound();
  const size_t threads = ThreadCount();
  for (int round = 0; round < 2; ++round) {
    std::remove(raw.c_str());
    tu::PlaySoundFile(tone);
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(tu::backend::QueuedSoundMs(), 0);
    tu::backend::ReleaseDrainedSound();
    EXPECT_EQ(tu::backend::QueuedSoundMs(), -1);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "round " << round;
    EXPECT_EQ(ThreadCount(), threads) << "round " << round;
    EXPECT_TRUE(HasLoudSample(raw)) << "round " << round;
  }
  std::remove(raw.c_str());
  std::remove(tone.c_str());
}

// Opening a device can take a tenth of a second without a sound server: a sound asked for in a
// window waits until what was drawn is on the screen, and starts at the program's next wait.
TEST(RealSound, InAWindowTheDeviceOpensOnceTheDrawingIsShown) {
  const std::string tone = WriteTone(::testing::TempDir() + "velmora_tone6.wav");
  const std::string raw = ::testing::TempDir() + "velmora_disk_audio6.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  tu::StopSound();
  tu::backend::ReleaseDrainedSound();
  std::remove(raw.c_str());
  if (!xv::Start()) GTEST_SKIP() << "no Xvfb";
  ASSERT_TRUE(tu::CreateMainWindow("sound", 200, 100, 0));
  tu::PlaySoundFile(tone);
  tu::FillScreen(tu::MakeColour(10, 200, 10));
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the device opened before the drawing was shown";
  tu::Pause(0);
  EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  tu::Pause(400);
  EXPECT_TRUE(HasLoudSample(raw));
  tu::StopSound();
  tu::backend::ReleaseDrainedSound();
  std::remove(raw.c_str());
  std::remove(tone.c_str());
}

TEST(RealSound, NoAudioDeviceIsSilence) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string tone = WriteTone(::testing::TempDir() + "velmora_tone2.wav");
  EXPECT_EXIT(
      {
        setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
        tu::PlaySoundFile(tone);
        // Nothing of the audio subsystem stays running behind the failed open.
        if (SDL_WasInit(SDL_INIT_AUDIO) != 0) std::exit(2);
        tu::PlaySoundFile(tone);
        tu::StopSound();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  std::remove(tone.c_str());
}

}  // namespace
