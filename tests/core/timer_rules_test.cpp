// The five rules every game timer keeps, proven in virtual time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "timers/timer_set.h"
#include "timers/virtual_clock.h"

namespace mf {
namespace {

// A timer set on a virtual clock that records every tick as "name@ms".
class TimerRulesTest : public ::testing::Test {
 protected:
  VirtualClock clock;
  TimerSet timers{clock};
  std::vector<std::string> log;

  GameTimer& Add(const std::string& name, int interval, std::function<void()> extra = {}) {
    return timers.Add(name, interval, [this, name, extra] {
      log.push_back(name + "@" + std::to_string(clock.NowMs()));
      if (extra) extra();
    });
  }
  void Advance(int ms) { clock.Advance(timers, ms); }
};

TEST_F(TimerRulesTest, FirstTickComesOneIntervalAfterEnablingThenEveryInterval) {
  auto& t = Add("t", 100);
  Advance(50);
  t.SetEnabled(true);
  Advance(349);
  EXPECT_EQ(log, (std::vector<std::string>{"t@150", "t@250", "t@350"}));
}

TEST_F(TimerRulesTest, DisabledTimerNeverTicksAndHandlerMayStopItsOwnTimer) {
  GameTimer* self = nullptr;
  auto& once = Add("once", 40, [&] { self->SetEnabled(false); });
  self = &once;
  Add("idle", 10);
  once.SetEnabled(true);
  Advance(500);
  EXPECT_EQ(log, (std::vector<std::string>{"once@40"}));
}

TEST_F(TimerRulesTest, EnablingAnEnabledTimerKeepsItsCountdown) {
  auto& t = Add("t", 100);
  t.SetEnabled(true);
  Advance(70);
  t.SetEnabled(true);  // no restart
  Advance(60);
  EXPECT_EQ(log, (std::vector<std::string>{"t@100"}));
}

TEST_F(TimerRulesTest, IntervalChanges) {
  struct Case {
    const char* what;
    bool enabled_at_change;
    int new_interval;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      // A new interval at 130 restarts the countdown from that moment.
      {"new interval restarts", true, 70, {"t@100", "t@200", "t@270"}},
      // On a disabled timer the interval is only stored: no tick until enabled at 250.
      {"stored while disabled", false, 30, {"t@100", "t@280"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    VirtualClock local;
    TimerSet set(local);
    std::vector<std::string> got;
    auto& t = set.Add("t", 100, [&] { got.push_back("t@" + std::to_string(local.NowMs())); });
    t.SetEnabled(true);
    local.Advance(set, 130);
    if (!c.enabled_at_change) t.SetEnabled(false);
    local.Advance(set, 70);  // now 200
    t.SetInterval(c.new_interval);
    local.Advance(set, 50);  // now 250
    if (!c.enabled_at_change) t.SetEnabled(true);
    local.Advance(set, 50);  // now 300
    EXPECT_EQ(got, c.expected);
  }
}

TEST_F(TimerRulesTest, SettingTheSameIntervalDoesNotRestartAnEnabledTimer) {
  auto& t = Add("t", 100);
  t.SetEnabled(true);
  Advance(90);
  t.SetInterval(100);
  Advance(10);
  EXPECT_EQ(log, (std::vector<std::string>{"t@100"}));
}

TEST_F(TimerRulesTest, IntervalOneMeansAtOnceAndAHandlerCanRetimeItself) {
  // The clock's pattern: enabled with interval 1, its handler sets 1000.
  GameTimer* clock_timer = nullptr;
  auto& c = Add("clock", 1, [&] { clock_timer->SetInterval(1000); });
  clock_timer = &c;
  c.SetEnabled(true);
  Advance(2500);
  EXPECT_EQ(log, (std::vector<std::string>{"clock@1", "clock@1001", "clock@2001"}));
}

TEST_F(TimerRulesTest, TicksComeInTimeOrderAndTiesInTheOrderTimersWereAdded) {
  auto& b = Add("b", 30);
  auto& a = Add("a", 20);
  auto& c = Add("c", 60);
  c.SetEnabled(true);
  a.SetEnabled(true);
  b.SetEnabled(true);
  Advance(60);
  // At 60 all three are due: b (added first), a, c.
  EXPECT_EQ(log, (std::vector<std::string>{"a@20", "b@30", "a@40", "b@60", "a@60", "c@60"}));
}

TEST_F(TimerRulesTest, HandlersChainTimersLikeOneShotDelays) {
  // The coin cycle's pattern: a generator enables an arm delay, whose tick disables itself
  // and enables a drop, which enables the coin step (already running: no restart).
  GameTimer *arm = nullptr, *drop = nullptr, *step = nullptr;
  auto& gen = Add("gen", 600, [&] { arm->SetEnabled(true); });
  arm = &Add("arm", 410, [&] {
    arm->SetEnabled(false);
    drop->SetEnabled(true);
  });
  drop = &Add("drop", 30, [&] {
    drop->SetEnabled(false);
    step->SetEnabled(true);
  });
  step = &Add("step", 440);
  gen.SetEnabled(true);
  Advance(1500);
  EXPECT_EQ(
      log, (std::vector<std::string>{"gen@600", "arm@1010", "drop@1040", "gen@1200", "step@1480"}));
}

TEST_F(TimerRulesTest, DisablingAllStopsEveryTimerAndTellsTheListenerOnce) {
  auto& a = Add("a", 30);
  auto& b = Add("b", 50);
  Add("idle", 10);
  a.SetEnabled(true);
  b.SetEnabled(true);
  int heard = 0;
  timers.SetScheduleChanged([&] { ++heard; });
  Advance(40);
  timers.DisableAll();
  EXPECT_EQ(heard, 2);  // the tick at 30, then the stop
  EXPECT_FALSE(timers.NextDue().has_value());
  // Enabled again, a timer counts a whole interval from that moment.
  b.SetEnabled(true);
  Advance(100);
  EXPECT_EQ(log, (std::vector<std::string>{"a@30", "b@90", "b@140"}));
}

TEST_F(TimerRulesTest, AHandlerDisablingATimerDueAtTheSameMomentStopsItsTick) {
  GameTimer* victim = nullptr;
  Add("killer", 50, [&] { victim->SetEnabled(false); }).SetEnabled(true);
  victim = &Add("victim", 50);
  victim->SetEnabled(true);
  Advance(200);
  EXPECT_EQ(log, (std::vector<std::string>{"killer@50", "killer@100", "killer@150", "killer@200"}));
}

// A clock the test sets by hand, to deliver late the way a busy program would.
class ManualClock final : public Clock {
 public:
  TimePoint Now() const override { return now; }
  TimePoint now{0};
};

TEST(TimerLateness, ALateTimerTicksOnceAndKeepsItsPhase) {
  ManualClock clock;
  TimerSet timers(clock);
  std::vector<long> ticks;
  auto& t = timers.Add("t", 100, [&] { ticks.push_back(clock.now.count() / 1000); });
  t.SetEnabled(true);
  clock.now = std::chrono::milliseconds(350);  // three ticks missed
  EXPECT_EQ(timers.DeliverDue(), 1);
  EXPECT_EQ(timers.DeliverDue(), 0);
  // The next tick keeps the phase: at 400, not at 450.
  ASSERT_TRUE(timers.NextDue().has_value());
  EXPECT_EQ(*timers.NextDue(), std::chrono::milliseconds(400));
  clock.now = std::chrono::milliseconds(400);
  EXPECT_EQ(timers.DeliverDue(), 1);
  EXPECT_EQ(ticks, (std::vector<long>{350, 400}));
}

TEST(TimerLateness, NoDriftOverManyTicks) {
  ManualClock clock;
  TimerSet timers(clock);
  int ticks = 0;
  auto& t = timers.Add("t", 15, [&] { ++ticks; });
  t.SetEnabled(true);
  // Deliver each tick 0.7 ms late: the schedule must not slide.
  for (int i = 1; i <= 1000; ++i) {
    clock.now = std::chrono::microseconds(i * 15000 + 700);
    timers.DeliverDue();
  }
  EXPECT_EQ(ticks, 1000);
  EXPECT_EQ(*timers.NextDue(), std::chrono::milliseconds(1001 * 15));
}

TEST(TimerSchedule, ListenerHearsChangesOnceAfterADelivery) {
  ManualClock clock;
  TimerSet timers(clock);
  int heard = 0;
  timers.SetScheduleChanged([&] { ++heard; });
  GameTimer* other = nullptr;
  auto& t = timers.Add("t", 10, [&] {
    other->SetEnabled(true);
    other->SetInterval(5);
  });
  other = &timers.Add("other", 20, [] {});
  t.SetEnabled(true);
  EXPECT_EQ(heard, 1);
  clock.now = std::chrono::milliseconds(10);
  timers.DeliverDue();
  EXPECT_EQ(heard, 2);  // the two changes inside the tick are reported once, after it
  EXPECT_EQ(*timers.NextDue(), std::chrono::milliseconds(15));
}

TEST(TimerSchedule, IntervalZeroNeverTicks) {
  ManualClock clock;
  TimerSet timers(clock);
  auto& t = timers.Add("t", 0, [] { FAIL() << "ticked"; });
  t.SetEnabled(true);
  EXPECT_FALSE(timers.NextDue().has_value());
  clock.now = std::chrono::seconds(10);
  EXPECT_EQ(timers.DeliverDue(), 0);
}

TEST(TimerSchedule, RestoredSchedulesTickAtTheSameMomentsOnTheSamePhase) {
  // Timers retimed and late, saved, then restored into another set whose clock is put at
  // the same moment: both sets tick together from then on, and none restarts its countdown.
  struct Recorded {
    VirtualClock clock;
    TimerSet timers{clock};
    std::vector<std::string> log;
    GameTimer& Add(const std::string& name, int interval) {
      return timers.Add(name, interval, [this, name] {
        log.push_back(name + "@" + std::to_string(clock.NowMs()));
      });
    }
  };
  Recorded first;
  auto& a = first.Add("a", 100);
  first.Add("b", 40);
  auto& c = first.Add("c", 30);
  a.SetEnabled(true);
  c.SetEnabled(true);
  first.clock.Advance(first.timers, 130);
  a.SetInterval(70);  // restarts at 130: ticks at 200, 270, ...
  first.clock.Advance(first.timers, 80);
  const auto saved = first.timers.Schedules();

  Recorded second;
  second.Add("a", 100);
  second.Add("b", 40).SetEnabled(true);  // enabled here, disabled in the saved set
  second.Add("c", 30);
  int heard = 0;
  second.timers.SetScheduleChanged([&] { ++heard; });
  second.clock.Set(std::chrono::milliseconds(210));
  ASSERT_TRUE(second.timers.SetSchedules(saved));
  EXPECT_GT(heard, 0);

  first.log.clear();
  first.clock.Advance(first.timers, 100);
  second.clock.Advance(second.timers, 100);
  EXPECT_EQ(second.log, first.log);
  EXPECT_EQ(second.log, (std::vector<std::string>{"c@240", "a@270", "c@270", "c@300"}));

  // A list for another set of timers is refused and changes nothing.
  auto shorter = saved;
  shorter.pop_back();
  EXPECT_FALSE(second.timers.SetSchedules(shorter));
  EXPECT_EQ(second.timers.Schedules().size(), 3u);
  EXPECT_EQ(second.timers.Timers()[0].Interval(), 70);
}

}  // namespace
}  // namespace mf
