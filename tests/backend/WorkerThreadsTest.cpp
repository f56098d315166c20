#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/backend/common/WorkerThreads.h"

using reef::WorkerThreads;

namespace {

// SDL works out what the processor can do the first time anyone asks, and two threads asking
// first at once can leave it believing SSE2 is missing for the rest of the program: every sound
// effect then fails to convert to the device's format. Each try is a program of its own, so the
// workers' questions are the first of it.
bool everyWorkerSeesSse2InAFreshProgram() {
    std::vector<WorkerThreads::Task<bool>> answers;
    for (int i = 0; i < 4; ++i) {
        answers.push_back(WorkerThreads::shared().run<bool>(
            [] { return SDL_HasSSE2() == SDL_TRUE; }, WorkerThreads::Urgency::SOON));
    }
    bool all = true;
    for (auto& answer : answers) all = answer.get() && all;
    return all && SDL_HasSSE2() == SDL_TRUE;
}

TEST(WorkerThreadsTest, TheFirstQuestionsAboutTheProcessorAreAnsweredTruly) {
#if !defined(__x86_64__)
    GTEST_SKIP() << "every x86-64 processor has SSE2; elsewhere there is no answer to expect";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int start = 0; start < 20; ++start) {
        EXPECT_EXIT(std::exit(everyWorkerSeesSse2InAFreshProgram() ? 0 : 1),
                    testing::ExitedWithCode(0), "")
            << "start " << start;
    }
}

}  // namespace
