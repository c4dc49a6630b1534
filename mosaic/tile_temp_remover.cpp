#include "mosaic/tile_temp_remover.h"

#include <QByteArray>
#include <QFile>

#include <system_error>
#include <utility>

#include <unistd.h>

#include "platform/thread_role.h"

namespace zv {

TileTempRemover::TileTempRemover(const std::vector<QString>& paths) {
  if (paths.empty()) return;
  // The names are encoded here: the helper touches no Qt state.
  std::vector<QByteArray> files;
  files.reserve(paths.size());
  for (const QString& path : paths) files.push_back(QFile::encodeName(path));
  try {
    helper_ = std::thread([files = std::move(files)] {
      const ScopedThreadRole role(ThreadRole::kFileRemover);
      for (const QByteArray& file : files) {
        HelperPoint();
        ::unlink(file.constData());
      }
    });
  } catch (const std::system_error&) {
    // The caller removes them itself.
  }
}

TileTempRemover::~TileTempRemover() { Finish(); }

bool TileTempRemover::Finish() {
  if (helper_.joinable()) {
    helper_.join();
    done_ = true;
  }
  return done_;
}

}  // namespace zv
