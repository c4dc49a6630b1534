/*
 * Writes data through WriteReplacingStream with a single fwrite into the stream it opens; empty
 * data counts as written without any call.
 */
#include "platform/files/whole_file.h"

#include <cstdio>

#include "platform/native_path.h"
#include "platform/files/replacing_writer.h"

namespace zv {

bool WriteWholeFile(const QString& path, const QByteArray& data) {
  return WriteReplacingStream(EncodePath(path).constData(), [&data](std::FILE* file) {
    return data.isEmpty() || std::fwrite(data.constData(), 1, std::size_t(data.size()), file) == std::size_t(data.size());
  });
}

}  // namespace zv
