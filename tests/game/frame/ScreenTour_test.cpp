#include <cstdint>
#include <string>

#include "RealGameWindow.h"
#include "ScreenTour.h"
#include "game/GameCanvas.h"

using namespace qcl::lang;

namespace {

// The tour with every screen that changes by itself (the splash, the slide, busy play) kept for
// so many passes before the next stop, shown again whenever due, as the frame benchmark times
// it. A stop the tour cannot reach ends the program with a line that names it.
class ScreenTourWindow : public RealGameWindow, public ::testing::WithParamInterface<std::int32_t> { };

TEST_P(ScreenTourWindow, ReachesEveryScreenWhateverTheScreensBeforeWereKept)
{
    const std::int32_t passes = GetParam();
    for (const tour::Stop& stop : tour::stops()) {
        if (&stop == &tour::stops().front()) {
            // Opening the real window leaves two small blocks of a display library that is gone
            // by the leak check at exit, so that no suppression can name it.
            [[maybe_unused]] LeakCheckPause pause;
            stop.reach();
        } else {
            stop.reach();
        }
        if (stop.due != nullptr)
            tour::stay(stop, passes);
    }
    ASSERT_EQ(GameCanvas::state, GameCanvas::STATE_SCORES);
    bool entered = false;
    for (std::int32_t i = 0; i < GameCanvas::SCORE_ROWS; ++i) {
        const DObjectPtr& name = GameCanvas::scoreNames->data[i];
        entered
            = entered || (name != nullptr && std::string(ptrCast<DStringPtr>(name)->toCString()) == "Ann");
    }
    EXPECT_TRUE(entered) << "the run's name is not in the table";
}

INSTANTIATE_TEST_SUITE_P(Passes, ScreenTourWindow, ::testing::Values(0, 600, 1100, 1500),
    [](const ::testing::TestParamInfo<std::int32_t>& info) { return "Kept" + std::to_string(info.param); });

} // namespace
