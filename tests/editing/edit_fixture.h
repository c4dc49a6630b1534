// The editing commands' tests: a document and main frame with the editing
// menu attached, a picture, and the state the frame keeps (history rows,
// counters, profile, files) to compare before and after.
#pragma once

#include <QDir>
#include <QFile>
#include <QProgressBar>

#include <functional>

#include "app/frame_fixture.h"
#include "app/globals.h"
#include "app/pixmonde_view.h"
#include "image/zv_image.h"
#include "app/command_target.h"
#include "platform/profile.h"
#include "support/test_helpers.h"

namespace zvtest {

class EditTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    frame->AttachEditingMenu();
  }
  void Picture(std::unique_ptr<CZvImage> picture) {
    delete doc->m_pImage;
    doc->m_pImage = picture.release();
  }
  // Answers the next dialog: user gets it as its class and presses the buttons.
  template <class Dlg>
  void Answer(std::function<void(Dlg&)> user) {
    ui.dialogHandlers.push_back([user](QDialog& d) {
      auto* dlg = dynamic_cast<Dlg*>(&d);
      EXPECT_NE(dlg, nullptr);
      if (dlg) user(*dlg);
      return 0;
    });
  }
  bool Dispatch(int id) { return zv::CommandRouter::Dispatch(id); }
  int ProgressUpper() { return frame->findChild<QProgressBar*>()->maximum(); }
  int Counter() { return zv::GetProfileInt(QStringLiteral("counter"), QStringLiteral("temp_file"), -99); }
  QByteArray Shown() { return Bytes(*doc->m_pImage, doc->m_pImage->resultPixels); }
  QStringList Rows() {
    QStringList rows;
    for (int i = 0; i < frame->GetHistoryCount(); ++i) rows << frame->GetHistoryText(i);
    return rows;
  }

  // Everything a cancelled command must leave as it was.
  struct Everything {
    int last, current, counter, width, height;
    QByteArray result;
    QStringList rows, files, fileBytes;
    QByteArray profile;
    bool operator==(const Everything&) const = default;
  };
  Everything Capture() {
    Everything e{doc->m_historyLast, doc->m_historyCurrent, Counter(), doc->m_pImage->width,
                 doc->m_pImage->height, Shown(), Rows(), {}, {}, ReadFile(zv::ProfilePath())};
    e.files = QDir(doc->m_workFolder).entryList(QDir::Files, QDir::Name);
    for (const QString& f : e.files) e.fileBytes << QString::fromLatin1(ReadFile(doc->m_workFolder + "/" + f).toHex());
    return e;
  }
};

}  // namespace zvtest
