#include "app/command_target.h"

#include <new>

#include "image/picture_memory.h"
#include "platform/main_window_input.h"
#include "platform/ui_seam.h"

namespace zv {

bool CommandTarget::HandleCommand(int id) {
  auto it = entries_.find(id);
  if (it == entries_.end() || !it->second.handler) return false;
  it->second.handler();
  return true;
}

bool CommandTarget::UpdateCommand(CmdUI& ui) {
  auto it = entries_.find(ui.id);
  if (it == entries_.end() || !it->second.update) return false;
  it->second.update(ui);
  return true;
}

bool CommandTarget::HasHandler(int id) const {
  auto it = entries_.find(id);
  return it != entries_.end() && it->second.handler;
}

void CommandTarget::OnRange(int first, int last, std::function<void(int)> handler,
                            std::function<void(CmdUI&)> update) {
  for (int id = first; id <= last; ++id) {
    Entry& e = entries_[id];
    if (handler) e.handler = [handler, id] { handler(id); };
    if (update) e.update = update;
  }
}

namespace {
CommandRouter::ChainProvider g_chain;
int g_running = 0;  // handlers under way, nested ones included

struct RunningScope {
  RunningScope() { ++g_running; }
  ~RunningScope() { --g_running; }
  RunningScope(const RunningScope&) = delete;
  RunningScope& operator=(const RunningScope&) = delete;
};

std::vector<CommandTarget*> Chain() {
  if (!g_chain) return {};
  std::vector<CommandTarget*> chain = g_chain();
  std::erase(chain, nullptr);
  return chain;
}
}  // namespace

void CommandRouter::SetChain(ChainProvider provider) { g_chain = std::move(provider); }

bool CommandRouter::Running() { return g_running > 0; }

CmdUI CommandRouter::Query(int id) {
  CmdUI ui;
  ui.id = id;
  const std::vector<CommandTarget*> chain = Chain();
  for (CommandTarget* target : chain)
    if (target->UpdateCommand(ui)) return ui;
  bool handled = false;
  for (CommandTarget* target : chain) handled = handled || target->HasHandler(id);
  ui.enabled = handled;
  return ui;
}

bool CommandRouter::Dispatch(int id) {
  if (!Query(id).enabled) return false;
  // A command whose routines disable the main window (their row steps do,
  // and never enable it again) leaves it enabled when it ends, whichever
  // handler it is and however it ends.
  const MainWindowEnabledAtEnd enabledAtEnd;
  const RunningScope running;
  try {
    for (CommandTarget* target : Chain())
      if (target->HandleCommand(id)) return true;
  } catch (const std::bad_alloc&) {
    // A command that cannot get its memory ends here; the picture routines
    // and readers free what they took and leave the pictures consistent on
    // the way out.
    MessageBox(QString::fromUtf8(kOutOfMemoryText), MB_OK, MB_ICONERROR);
    return true;
  }
  return false;
}

}  // namespace zv
