/*
 * Decides whether the splash fades, and turns each timer tick into a step: ticks 1 to 48 raise red
 * by 5 (tick 48 gives 240), tick 49 opens the test window, and any later tick closes.
 */
#include "Splash.h"

namespace {

constexpr int32_t BrightTicks = 48;
constexpr int RedPerTick = 5;

} // namespace

bool SplashFades(const std::string& firstArgument)
{
    return firstArgument != "Nokestrum";
}

TSplashStep FadeTick(int32_t& tickCount)
{
    if (tickCount < 0)
        tickCount = 0;
    int32_t t = ++tickCount;
    if (t <= BrightTicks)
        return {TSplashAction::Brighten, RedPerTick * t};
    if (t == BrightTicks + 1)
        return {TSplashAction::OpenTestWindow, 0};
    return {TSplashAction::Close, 0};
}
