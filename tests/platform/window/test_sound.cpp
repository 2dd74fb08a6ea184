// Sound through SDL's audio: a played file reaches the device (SDL's disk driver writes what it
// plays to a file), and a machine without an audio device stays silent without failing.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "platform/services.h"

namespace tu = tavixunit;

namespace {

void Put(std::vector<uint8_t>& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A quarter second of a loud square wave, 16-bit mono at 8000 Hz.
std::string WriteTone(const std::string& path) {
  std::vector<uint8_t> samples;
  for (int i = 0; i < 2000; ++i) Put(samples, static_cast<uint16_t>((i / 10) % 2 == 0 ? 12000 : -12000), 2);
  std::vector<uint8_t> file;
  for (char c : std::string("RIFF")) file.push_back(static_cast<uint8_t>(c));
  Put(file, static_cast<uint32_t>(36 + samples.size()), 4);
  for (char c : std::string("WAVEfmt ")) file.push_back(static_cast<uint8_t>(c));
  Put(file, 16, 4);
  Put(file, 1, 2);
  Put(file, 1, 2);
  Put(file, 8000, 4);
  Put(file, 16000, 4);
  Put(file, 2, 2);
  Put(file, 16, 2);
  for (char c : std::string("data")) file.push_back(static_cast<uint8_t>(c));
  Put(file, static_cast<uint32_t>(samples.size()), 4);
  file.insert(file.end(), samples.begin(), samples.end());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  return path;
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
  std::ifstream in(raw, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  bool loud = false;
  for (size_t i = 0; i + 1 < bytes.size() && !loud; i += 2) {
    const int16_t sample =
        static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8));
    loud = sample > 4000 || sample < -4000;
  }
  EXPECT_TRUE(loud) << bytes.size() << " bytes written";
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
        tu::PlaySoundFile(tone);
        tu::StopSound();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  std::remove(tone.c_str());
}

}  // namespace
