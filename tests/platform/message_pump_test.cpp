// Pumps inside an interval scope handle events at most once per interval; the
// hook runs at every pump point, and PumpDue says beforehand which pump will.
#include "platform/message_pump.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

namespace {

TEST(MessagePump, IntervalScopeSpacesTheHandlingOfEvents) {
  int hooks = 0, handled = 0;
  const auto previous = zv::SetPumpHook([&hooks] { ++hooks; });
  QObject receiver;
  auto post = [&] { QTimer::singleShot(0, &receiver, [&handled] { ++handled; }); };
  zv::PumpMessagesNow();
  {
    const zv::PumpIntervalScope paced(300);
    post();
    EXPECT_FALSE(zv::PumpDue());
    zv::PumpMessages();
    EXPECT_EQ(handled, 0);
    {
      // A shorter inner scope never shortens the interval.
      const zv::PumpIntervalScope inner(1);
      QThread::msleep(20);
      EXPECT_FALSE(zv::PumpDue());
    }
    QThread::msleep(300);
    EXPECT_TRUE(zv::PumpDue());
    zv::PumpMessages();
    EXPECT_EQ(handled, 1);
  }
  // Back to the usual few milliseconds.
  post();
  QThread::msleep(30);
  EXPECT_TRUE(zv::PumpDue());
  zv::PumpMessages();
  EXPECT_EQ(handled, 2);
  EXPECT_EQ(hooks, 4);
  zv::SetPumpHook(previous);
}

}  // namespace
