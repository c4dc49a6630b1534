// Runs some tests of this test program once more, in a process of its own on
// the xcb platform and an Xvfb server started for it, so that they meet a
// real X server however the suite itself is run (offscreen in CI).
#pragma once

#include <QByteArray>
#include <QString>

#include <string>

namespace zvtest {

struct XvfbRun {
  bool skipped = false;  // no Xvfb, or it or the xcb platform could not start
  std::string why;       // why it was skipped
  bool finished = false; // the run ended within its time
  int exitCode = -1;
  QByteArray output;     // the run's output, standard error included
};

// Runs this program with --gtest_filter=filter on a fresh Xvfb (a 1024 × 768
// screen of 24 bits), waiting at most timeoutMs for it; the server is ended
// afterwards.
XvfbRun RunUnderXvfb(const QString& filter, int timeoutMs = 240000);

// Whether this process runs on an X server (the xcb platform).
bool OnXcb();

}  // namespace zvtest
