// The lengths a sound file declares are held to the bytes it has before the sound library reads
// it: the library reserves what a length declares, gigabytes for a damaged header of a few bytes.
#include <gtest/gtest.h>

#include <string>

#include "sound/riff_lengths.h"

namespace vantiro {
namespace {

using namespace std::string_literals;

struct RiffCase {
  const char* name;
  std::string given;
  std::string held;
};

// A 16-byte format chunk of a PCM sound, stereo, 22050 Hz, 16 bits.
const std::string kFormat = "fmt \x10\0\0\0\x01\0\x02\0\x22\x56\0\0\x88\x58\x01\0\x04\0\x10\0"s;

class HoldRiffLengthsTest : public ::testing::TestWithParam<RiffCase> {};

TEST_P(HoldRiffLengthsTest, GivesTheBytesTheSoundLibraryMayReserve) {
  std::string bytes = GetParam().given;
  HoldRiffLengths(bytes);
  EXPECT_EQ(bytes, GetParam().held);
}

INSTANTIATE_TEST_SUITE_P(
    Files, HoldRiffLengthsTest,
    ::testing::Values(
        RiffCase{"WholeFileUntouched",
                 "RIFF\x28\0\0\0WAVE"s + kFormat + "data\x04\0\0\0\x01\x02\x03\x04"s,
                 "RIFF\x28\0\0\0WAVE"s + kFormat + "data\x04\0\0\0\x01\x02\x03\x04"s},
        RiffCase{"DataAndRiffLengthsOfGigabytes",
                 "RIFF\xff\xff\xff\x7fWAVE"s + kFormat + "data\x00\x00\x00\x50\x01\x02"s,
                 "RIFF\x26\0\0\0WAVE"s + kFormat + "data\x02\0\0\0\x01\x02"s},
        RiffCase{"WithoutTheRiffHeader",
                 "WAVE"s + kFormat + "data\x58\x32\x00\x85\x01\x02\x03"s,
                 "WAVE"s + kFormat + "data\x03\0\0\0\x01\x02\x03"s},
        RiffCase{"WithoutTheRiffHeaderCutInTheFormat", "WAVEfmt \x10\0\0\0\x01\0"s,
                 "WAVEfmt \x02\0\0\0\x01\0"s},
        RiffCase{"NoSoundFile", "OggS\xff\xff\xff\xff"s, "OggS\xff\xff\xff\xff"s},
        RiffCase{"TooShortForAChunk", "WAVEfmt"s, "WAVEfmt"s}),
    [](const ::testing::TestParamInfo<RiffCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantiro
