// Packed pictures (BITMAPINFOHEADER + bottom-up BGR rows) and the writer that
// replaces a target file only after a complete write.
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "image/ik5_internal.h"

namespace ik5 {
namespace {

void Put32(unsigned char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void Put16(unsigned char* p, std::uint16_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}
std::uint32_t Get32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

}  // namespace

bool SaneSize(long long width, long long height, int scratchBytesPerPixel) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return false;
  const unsigned long long rows = RowStride(int(width)) * (unsigned long long)height;
  if (rows + kHeaderSize > kMaxBytes) return false;
  return (unsigned long long)width * height * scratchBytesPerPixel <= kMaxBytes;
}

IK5HANDLE NewPacked(int width, int height) {
  if (!SaneSize(width, height)) return nullptr;
  const std::size_t image = RowStride(width) * std::size_t(height);
  auto* block = static_cast<unsigned char*>(std::calloc(kHeaderSize + image, 1));
  if (!block) return nullptr;
  Put32(block + 0, kHeaderSize);          // biSize
  Put32(block + 4, std::uint32_t(width));  // biWidth
  Put32(block + 8, std::uint32_t(height)); // biHeight: positive, rows bottom-up
  Put16(block + 12, 1);                    // biPlanes
  Put16(block + 14, 24);                   // biBitCount
  Put32(block + 16, 0);                    // biCompression = BI_RGB
  Put32(block + 20, std::uint32_t(image)); // biSizeImage
  return block;
}

bool Open(IK5HANDLE handle, Packed& out) {
  if (!handle) return false;
  auto* block = static_cast<unsigned char*>(handle);
  const auto w = static_cast<std::int32_t>(Get32(block + 4));
  const auto h = static_cast<std::int32_t>(Get32(block + 8));
  const int bits = block[14] | block[15] << 8;
  if (Get32(block) != kHeaderSize || bits != 24 || !SaneSize(w, h)) return false;
  out.width = w;
  out.height = h;
  out.stride = RowStride(w);
  out.rows = block + kHeaderSize;
  return true;
}

namespace {

// Creates a fresh file beside the target. The kernel applies the user's umask
// to 0666, as for any new file; the process umask is never touched, since the
// tile workers save from several threads at once.
int CreateTemporary(const std::string& dir, std::string& temp) {
  static std::atomic<unsigned> counter{0};
  std::random_device entropy;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "%d-%08x-%u", int(getpid()), unsigned(entropy()), counter++);
    temp = dir + "/.zvsave-" + suffix;
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// The file a path names at the end of its symbolic links, as editors save: a
// link keeps pointing at the file, which gets the new contents. A link to
// nothing yet names the file to make. Other paths stay as they are.
std::string FollowLinks(std::string path) {
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::vector<char> target(std::size_t(st.st_size > 0 ? st.st_size : 255) + 1);
    const ssize_t n = readlink(path.c_str(), target.data(), target.size());
    if (n <= 0 || std::size_t(n) >= target.size()) return path;
    const std::string to(target.data(), std::size_t(n));
    const auto slash = path.rfind('/');
    path = to[0] == '/' || slash == std::string::npos ? to : path.substr(0, slash + 1) + to;
  }
  return path;
}

}  // namespace

bool WriteReplacing(const char* path, const std::function<bool(const std::string&)>& write) {
  if (!path || !*path) return false;
  const std::string target = FollowLinks(path);
  const auto slash = target.rfind('/');
  if (slash == target.size() - 1) return false;  // names a folder
  const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
  std::string temp;
  const int fd = CreateTemporary(dir, temp);
  if (fd < 0) return false;

  // A replaced file keeps its permissions; a new one has what open() gave it.
  struct stat st {};
  bool ok = true;
  if (stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ok = fchmod(fd, st.st_mode & 07777) == 0;
  close(fd);

  ok = ok && write(temp);
  if (ok) ok = std::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) unlink(temp.c_str());
  return ok;
}

bool WriteReplacingStream(const char* path, const std::function<bool(std::FILE*)>& write) {
  return WriteReplacing(path, [&](const std::string& temp) {
    // The temporary is fresh and empty: open it without truncating, since a
    // truncation makes ext4 force the data to disk when the file is closed.
    std::FILE* file = std::fopen(temp.c_str(), "r+b");
    if (!file) return false;
    bool ok = write(file);
    ok = std::fflush(file) == 0 && !std::ferror(file) && ok;
    return std::fclose(file) == 0 && ok;
  });
}

}  // namespace ik5

IK5HANDLE IK5CreateImage(int width, int height, int bitsPerPixel, int red, int green, int blue, int, const char*,
                         const char*, const char*) {
  if (bitsPerPixel != 24) return nullptr;
  IK5HANDLE handle = ik5::NewPacked(width, height);
  ik5::Packed picture;
  if (!ik5::Open(handle, picture)) return handle;
  for (int y = 0; y < picture.height; ++y) {
    unsigned char* p = picture.Row(y);
    for (int x = 0; x < picture.width; ++x, p += 3) {
      p[0] = static_cast<unsigned char>(blue);
      p[1] = static_cast<unsigned char>(green);
      p[2] = static_cast<unsigned char>(red);
    }
  }
  return handle;
}
