/*
 * Tests derived from this fixture step the world with Frames and then look through errors, which
 * receives only the error and exception messages logged between SetUp and TearDown.
 */
#pragma once
// A clean scene and clock for each test, and a capture of what is logged meanwhile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Log.h"
#include "scene/Time.h"
#include "scene/World.h"

namespace QVGame::test {

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Get().Clear();
        Engine::Time::Reset();
        logId_ = qv::AddLogHandler(
            [this](const std::string& m, const std::string&, qv::LogType t) {
                if (t == qv::LogType::Error || t == qv::LogType::Exception) errors.push_back(m);
            },
            false);
    }
    void TearDown() override {
        // The handler captures this, so it must be removed before the fixture is destroyed.
        qv::RemoveLogHandler(logId_);
        Engine::World::Get().Clear();
        Engine::Time::Reset();
    }
    void Frames(int n, float dt = 1.f / 64) {
        for (int i = 0; i < n; ++i) Engine::World::Get().Frame(dt);
    }
    int ErrorsContaining(const std::string& part) const {
        int n = 0;
        // Adds one for each message that contains the text, however often it occurs there.
        for (auto& e : errors) n += e.find(part) != std::string::npos;
        return n;
    }

    std::vector<std::string> errors;

private:
    int logId_ = 0;
};

}  // namespace QVGame::test
