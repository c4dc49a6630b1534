/*
 * Keeps each thread's role in a thread-local that scoped objects set and then restore. A test hook
 * runs at helper points; it is stored as a shared pointer behind a mutex, so a call already in
 * progress keeps its own copy alive even while the hook is replaced.
 */
#include "platform/thread_role.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>

namespace zv {
namespace {

thread_local ThreadRole t_role = ThreadRole::kOther;

std::mutex g_hookMutex;
std::shared_ptr<const std::function<void(ThreadRole)>> g_hook;
std::atomic<bool> g_hookSet{false};

}  // namespace

ThreadRole CurrentThreadRole() { return t_role; }

ScopedThreadRole::ScopedThreadRole(ThreadRole role) : previous_(t_role) { t_role = role; }

ScopedThreadRole::~ScopedThreadRole() { t_role = previous_; }

void HelperPoint() {
  // The atomic flag spares helpers the lock whenever no hook is set.
  if (!g_hookSet.load(std::memory_order_acquire)) return;
  std::shared_ptr<const std::function<void(ThreadRole)>> hook;
  {
    std::lock_guard lock(g_hookMutex);
    hook = g_hook;
  }
  if (hook && *hook) (*hook)(t_role);
}

void SetHelperHook(std::function<void(ThreadRole)> hook) {
  std::lock_guard lock(g_hookMutex);
  const bool set = static_cast<bool>(hook);
  g_hook = set ? std::make_shared<const std::function<void(ThreadRole)>>(std::move(hook)) : nullptr;
  g_hookSet.store(set, std::memory_order_release);
}

}  // namespace zv
