// A document with its main frame (list box, both views, command routing) for
// the tests of the mosaic commands, every modal interaction scripted, and a
// private folder for the pictures they open.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

#include "app/main_frame.h"
#include "app/pixmonde_doc.h"
#include "image/zv_image.h"
#include "platform/main_window_input.h"
#include "platform/profile.h"
#include "platform/ui_seam.h"
#include "support/test_helpers.h"

namespace zvtest {

class DocFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* entry : {"re_bar", "dlg_bar", "right_bar"})
      zv::WriteProfileString(QStringLiteral("frame"), QString::fromUtf8(entry), QStringLiteral("TRUE"));
    doc = std::make_unique<CPixmondeDoc>();
    frame = std::make_unique<CMainFrame>();
    zv::EnableMainWindow();  // whatever an earlier test's routines left behind
    ASSERT_TRUE(dir.isValid());
  }
  void TearDown() override {
    frame.reset();
    doc.reset();
  }

  // A w × h JPEG at dir/name (folders on the way are made).
  QString WriteJpeg(const QString& name, int w, int h) {
    const QString path = dir.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    auto image = MakeImage(w, h, [](int x, int y, int c) { return (x * 7 + y * 3 + c * 50) & 0xFF; });
    EXPECT_TRUE(image->SaveJpeg(QFile::encodeName(path).constData())) << path.toStdString();
    return path;
  }

  static bool Enabled(int id) { return zv::CommandRouter::Query(id).enabled; }

  zv::UiScript ui;
  QTemporaryDir dir;
  std::unique_ptr<CPixmondeDoc> doc;
  std::unique_ptr<CMainFrame> frame;
};

}  // namespace zvtest
