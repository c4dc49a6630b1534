// Removing tile temporaries on a helper thread while the build goes on.
#pragma once

#include <QString>

#include <thread>
#include <vector>

namespace zv {

class TileTempRemover {
 public:
  // Starts removing the files (a missing one is passed over); with no files,
  // or when no helper thread can start, nothing is removed.
  explicit TileTempRemover(const std::vector<QString>& paths);
  // Waits for the helper.
  ~TileTempRemover();
  TileTempRemover(const TileTempRemover&) = delete;
  TileTempRemover& operator=(const TileTempRemover&) = delete;

  // Waits for the helper; true when it removed the files.
  bool Finish();

 private:
  std::thread helper_;
  bool done_ = false;
};

}  // namespace zv
