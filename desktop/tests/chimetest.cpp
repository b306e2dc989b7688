#include "desktop/chime.h"

#include "datalib/clockalarm.h"
#include "desktop/alarmcheck.h"
#include "platform/core/fakeclock.h"
#include "testsupport/temporaryprogramdirectory.h"
#include "testsupport/testapplication.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace vez {

namespace {

std::uint32_t littleEndian(const std::string& bytes, std::size_t at, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

}  // namespace

TEST(ChimeTest, WhatTheChimeDoes)
{
    EXPECT_EQ(chimeSound(false, true), ChimeSound::None);
    EXPECT_EQ(chimeSound(false, false), ChimeSound::None);
    EXPECT_EQ(chimeSound(true, true), ChimeSound::Gong);
    EXPECT_EQ(chimeSound(true, false), ChimeSound::Beep) << "a missing gong.wav gives the platform's beep";
}

TEST(ChimeTest, WithoutAnAudioOutputThereIsNoChimeButAlarmsStillRing)
{
    testApplication();
    TemporaryProgramDirectory directory;
    std::ofstream(directory.file(Chime::kSoundFileName)) << "RIFF";
    Chime chime(directory.file(Chime::kSoundFileName));
    chime.setAudioOutputCheck([] { return false; });

    AlarmSchedule schedule;
    AlarmItem midnight;
    midnight.hour = 0;
    midnight.minute = 0;
    midnight.text = "新的一天";
    schedule.perDay.push_back(midnight);
    const TodayEventList today;
    AlarmCheck check(schedule, today);
    FakeClock clock(2026, 12, 31, 23, 59, 45);
    std::vector<ChimeSound> rung;
    std::vector<std::string> titles;
    for (int second = 0; second < 20; ++second, clock.advanceSeconds(1)) {
        const AlarmTickResult result = check.tick(clock.now());
        if (result.chime)
            rung.push_back(chime.ring());
        for (const Notice& notice : result.notices)
            titles.push_back(notice.title);
    }
    EXPECT_EQ(rung, std::vector<ChimeSound>{ChimeSound::None});
    EXPECT_EQ(titles, std::vector<std::string>{"0:0提示"});

    // With an output but no sound file: the beep, never a sound from the current directory.
    Chime missing(directory.file("absent.wav"));
    missing.setAudioOutputCheck([] { return true; });
    EXPECT_EQ(missing.ring(), ChimeSound::Beep);
}

// The real question to the system: on a machine without a sound server (a build machine, a headless session)
// it answers without hanging, and a missing file never plays anything but the beep.
TEST(ChimeTest, TheSystemIsAskedForItsAudioOutputs)
{
    testApplication();
    TemporaryProgramDirectory directory;
    Chime chime(directory.file(Chime::kSoundFileName));
    const ChimeSound sound = chime.ring();
    EXPECT_TRUE(sound == ChimeSound::None || sound == ChimeSound::Beep);
}

// The gong the build makes: 16-bit mono PCM of about two seconds, loud at the strike and dying away.
TEST(ChimeTest, TheBuiltGongIsADecayingBellOfAboutTwoSeconds)
{
    std::ifstream in(std::string(VEZ_BIN_DIR) + "/" + Chime::kSoundFileName, std::ios::binary);
    const std::string wav(std::istreambuf_iterator<char>(in), {});
    ASSERT_GE(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(littleEndian(wav, 4, 4), wav.size() - 8);
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(littleEndian(wav, 20, 2), 1u) << "PCM";
    EXPECT_EQ(littleEndian(wav, 22, 2), 1u) << "mono";
    EXPECT_EQ(littleEndian(wav, 34, 2), 16u) << "16-bit";
    const std::uint32_t rate = littleEndian(wav, 24, 4);
    ASSERT_EQ(wav.substr(36, 4), "data");
    const std::uint32_t dataBytes = littleEndian(wav, 40, 4);
    ASSERT_EQ(wav.size(), 44u + dataBytes);
    const std::size_t samples = dataBytes / 2;
    const double seconds = static_cast<double>(samples) / rate;
    EXPECT_GT(seconds, 1.5);
    EXPECT_LT(seconds, 3.0);

    auto peak = [&](std::size_t from, std::size_t to) {
        int loudest = 0;
        for (std::size_t i = from; i < to; ++i) {
            const auto sample = static_cast<std::int16_t>(littleEndian(wav, 44 + 2 * i, 2));
            loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
        }
        return loudest;
    };
    const std::size_t quarter = rate / 4;
    EXPECT_GT(peak(0, quarter), 16000) << "a clear strike";
    EXPECT_LT(peak(samples - quarter, samples) * 8, peak(0, quarter)) << "the sound dies away";
    EXPECT_EQ(peak(samples - 1, samples), 0) << "it ends in silence, not with a click";
}

}  // namespace vez
