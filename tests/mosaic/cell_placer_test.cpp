// A tile that finds no memory to be placed in is reported, and its cell keeps
// the background.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <vector>

#include "app/pixmonde_doc.h"
#include "image/zv_image.h"
#include "mosaic/cell_placer.h"
#include "support/test_helpers.h"
#include "support/fault_helpers.h"

namespace zvtest {
namespace {

TEST(CellPlacer, ATileWithoutMemoryIsReportedAndItsCellKeepsTheBackground) {
  if (kSanitizerAddressSpace) GTEST_SKIP() << "the sanitizers reserve address space of their own";
  CPixmondeDoc doc;
  doc.m_tileWidth = doc.m_tileHeight = 4;
  doc.m_columns = 2;
  doc.m_rows = 1;
  doc.m_pBackground = MakeSolid(8, 4, 128, 128, 128).release();
  const QByteArray before = Bytes(*doc.m_pBackground, doc.m_pBackground->resultPixels);
  // A tile far too large for what the process may still take (a tile read
  // back at another size is placed over the part both cover).
  const int w = 4000, h = 3000;
  const std::vector<BYTE> pixels(std::size_t(CZvImage::StrideFor(w)) * h, 7);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlim_t room = AddressSpaceInUse() + (rlim_t(8) << 20);
    const rlimit limit{room, room};
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(3);
    zv::CellPlacer placer(doc, true, 0);
    placer.Place(pixels.data(), w, h, 1, 0);
    placer.Wait();
    const bool same = Bytes(*doc.m_pBackground, doc.m_pBackground->resultPixels) == before;
    _exit(!placer.Failed() ? 1 : !same ? 2 : placer.TakeLast() != nullptr ? 4 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not reported, 2: cell changed, 3: no limit, 4: a last tile";
}

}  // namespace
}  // namespace zvtest
