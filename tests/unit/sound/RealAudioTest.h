#pragma once
// A test on the real OpenAL device (its null driver): the sound files of
// the test's data folder, loaded the way the game loads them.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "SoundTestSupport.h"
#include "platform/AudioOutput.h"
#include "sound/AudioDevice.h"
#include "sound/SoundInterpreter.h"

namespace zubo::testing_support {

class RealAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("ALSOFT_DRIVERS", "null", 0);
        std::string error;
        output_ = platform::OpenAudioOutput(error);
        if (!output_) GTEST_SKIP() << "no OpenAL device: " << error;
    }
    std::unique_ptr<SoundInterpreter> MakeSound() {
        auto device = std::make_unique<AudioDevice>(std::move(output_));
        device->ListSongs("DATA:Sound/Music/");
        device->LoadPatches("DATA:Sound/Patch/");
        return std::make_unique<SoundInterpreter>(std::move(device));
    }
    // Updates as the main loop does until the music has finished; false when
    // it has not after ten seconds (the songs here last under a second).
    static bool WaitForEnd(SoundInterpreter& sound) {
        for (int i = 0; i < 1000; ++i) {
            sound.Update();
            if (sound.IsMusicFinished()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    SoundData data;
    std::unique_ptr<platform::AudioOutput> output_;
};

}  // namespace zubo::testing_support
