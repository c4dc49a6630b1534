// Numeric commands routed the way the program has always routed them: the
// active view first, then the document, the frame and the application. A
// target declares each command with one row:
//
//   On(33097, &CPixmondeDoc::OnCreateHighQuality, &CPixmondeDoc::OnUpdateCreateHighQuality);
//   On(32776, &CPixmondeDoc::OnNothing);          // empty handler: enabled, does nothing
//   OnUpdate(33113, &CPixmondeDoc::OnUpdateOption2);
//
// A command with no handler anywhere is disabled. The first target in the
// chain with an update handler decides the state; without one, a command
// that has a handler somewhere is enabled.
#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

namespace zv {

struct CmdUI {
  int id = 0;
  bool enabled = true;
  bool checked = false;
  void Enable(bool on = true) { enabled = on; }
  void SetCheck(bool on = true) { checked = on; }
};

class CommandTarget {
 public:
  virtual ~CommandTarget() = default;

  // Runs the handler of id; false when this target has none.
  bool HandleCommand(int id);
  // Runs the update handler of id; false when this target has none.
  bool UpdateCommand(CmdUI& ui);
  bool HasHandler(int id) const;

 protected:
  template <class T>
  void On(int id, void (T::*handler)(), void (T::*update)(CmdUI&) = nullptr) {
    T* self = static_cast<T*>(this);
    Entry& e = entries_[id];
    e.handler = [self, handler] { (self->*handler)(); };
    if (update) e.update = [self, update](CmdUI& ui) { (self->*update)(ui); };
  }
  template <class T>
  void OnUpdate(int id, void (T::*update)(CmdUI&)) {
    T* self = static_cast<T*>(this);
    entries_[id].update = [self, update](CmdUI& ui) { (self->*update)(ui); };
  }
  // A handler for a range of ids that receives the id.
  void OnRange(int first, int last, std::function<void(int)> handler,
               std::function<void(CmdUI&)> update = {});

 private:
  struct Entry {
    std::function<void()> handler;
    std::function<void(CmdUI&)> update;
  };
  std::unordered_map<int, Entry> entries_;
};

// The routing chain. The frame installs a provider that returns the targets
// in order (active view, document, frame, application).
class CommandRouter {
 public:
  using ChainProvider = std::function<std::vector<CommandTarget*>()>;
  static void SetChain(ChainProvider provider);
  // Runs the command if it is enabled; returns whether a handler ran.
  static bool Dispatch(int id);
  // The command's enabled and checked state after the update handlers.
  static CmdUI Query(int id);
  // True while a dispatched command's handler runs (and the messages it
  // pumps, the dialogs it shows, run inside it).
  static bool Running();
};

}  // namespace zv
