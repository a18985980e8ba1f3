/*
 * Runs TTimer objects on thread timers, which have no window. Update is where the system timer is
 * killed and started. A process-wide map from timer id to object lets the shared TimerProc find
 * which TTimer raises OnTimer.
 */
#include "TimerWin.h"

#include <map>

#include "Error.h"
#include "EventGuardWin.h"

namespace {

// Thread timers carry no window; their ids lead back to the timers.
std::map<UINT_PTR, TTimer*>& RunningTimers()
{
    static std::map<UINT_PTR, TTimer*> timers;
    return timers;
}

} // namespace

TTimer::TTimer(std::string name, UINT interval, bool enabled)
    : TComponent(std::move(name)), Interval_(interval), Enabled_(enabled)
{
    Update();
}

TTimer::~TTimer()
{
    // Clearing Enabled_ first makes Update kill the timer and drop it from the map, so a late tick
    // finds no entry.
    Enabled_ = false;
    Update();
}

void TTimer::SetEnabled(bool enabled)
{
    if (Enabled_ == enabled)
        return;
    Enabled_ = enabled;
    Update();
}

void TTimer::SetInterval(UINT interval)
{
    if (Interval_ == interval)
        return;
    Interval_ = interval;
    Update();
}

void TTimer::Update()
{
    // A running timer is stopped first, so a change of interval restarts the count from zero.
    if (Id_) {
        KillTimer(nullptr, Id_);
        RunningTimers().erase(Id_);
        Id_ = 0;
    }
    if (!Enabled_ || Interval_ == 0)
        return;
    // With no window the system chooses the id, and that id becomes the key in the map.
    Id_ = SetTimer(nullptr, 0, Interval_, TimerProc);
    if (!Id_)
        throw EError("No timer is free for " + Name);
    RunningTimers()[Id_] = this;
}

void CALLBACK TTimer::TimerProc(HWND, UINT, UINT_PTR id, DWORD)
{
    auto found = RunningTimers().find(id);
    // A tick queued before its timer was killed finds no entry and is ignored.
    if (found == RunningTimers().end())
        return;
    TTimer& timer = *found->second;
    if (timer.OnTimer)
        GuardEvent([&timer] { timer.OnTimer(timer); });
}
