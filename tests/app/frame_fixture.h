// A document and a main frame for the frame's tests, with the profile
// section "frame" cleared first and every message box scripted.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/main_frame.h"
#include "app/pixmonde_doc.h"
#include "platform/profile.h"
#include "platform/ui_seam.h"

namespace zvtest {

inline void ClearFrameProfile() {
  for (const char* entry : {"re_bar", "dlg_bar", "right_bar"})
    zv::WriteProfileString(QStringLiteral("frame"), QString::fromUtf8(entry), QStringLiteral("TRUE"));
}

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearFrameProfile();
    doc = std::make_unique<CPixmondeDoc>();
    frame = std::make_unique<CMainFrame>();
  }
  void TearDown() override {
    frame.reset();
    doc.reset();
  }

  // Appends tile t named name to the document's lists and to the list box.
  void AddTile(const QString& name, int uses = 0, const QString& path = QString()) {
    doc->m_tileNames.push_back(name);
    doc->m_tilePaths.push_back(path.isEmpty() ? QStringLiteral("/nonexistent/") + name : path);
    doc->m_tileTempPaths.push_back(QString());
    doc->m_tileEnabled.push_back(1);
    doc->m_tileUseCounts.push_back(uses);
    frame->AddTileListEntry(int(doc->m_tileNames.size()) - 1);
  }

  zv::UiScript ui;
  std::unique_ptr<CPixmondeDoc> doc;
  std::unique_ptr<CMainFrame> frame;
};

}  // namespace zvtest
