// The wait cursor as a counter: the arrow comes back only when every Begin has
// been matched by an End.
#pragma once

namespace zv {

void BeginWaitCursor();
void EndWaitCursor();
int WaitCursorCount();

class WaitCursorScope {
 public:
  WaitCursorScope() { BeginWaitCursor(); }
  ~WaitCursorScope() { EndWaitCursor(); }
  WaitCursorScope(const WaitCursorScope&) = delete;
  WaitCursorScope& operator=(const WaitCursorScope&) = delete;
};

}  // namespace zv
