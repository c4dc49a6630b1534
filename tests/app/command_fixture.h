// The main frame's command tests: a command run through the real handler
// with its dialog scripted, and what the frame shows after it.
#pragma once

#include <gtest/gtest.h>

#include <QProgressBar>
#include <QStringList>

#include <cstring>
#include <functional>
#include <memory>

#include "app/command_target.h"
#include "app/frame_fixture.h"
#include "image/zv_image.h"
#include "platform/dialog.h"
#include "platform/main_window_input.h"
#include "support/test_helpers.h"

namespace zvtest {

class CommandTest : public FrameTest {
 protected:
  using Fill = std::function<void(zv::TemplateDialog&)>;

  void UsePicture(std::unique_ptr<CZvImage> picture) {
    delete doc->m_pImage;
    doc->m_pImage = picture.release();
  }
  // Runs the command with its dialog scripted by set (which sees the dialog
  // as it opened) and answered with answer.
  template <class Dlg>
  void RunDialog(int id, std::function<void(Dlg&)> set, int answer = zv::IDOK) {
    ui.dialogHandlers.push_back([set, answer](QDialog& d) {
      auto* dlg = dynamic_cast<Dlg*>(&d);
      EXPECT_NE(dlg, nullptr) << "another dialog";
      if (dlg && set) set(*dlg);
      return answer;
    });
    ASSERT_TRUE(zv::CommandRouter::Dispatch(id));
    EXPECT_TRUE(ui.dialogHandlers.empty());
  }
  // Runs command id with the dialog answered after fill; returns the caption.
  QString RunFilled(int id, const Fill& fill, int answer = zv::IDOK) {
    QString caption;
    ui.dialogHandlers.push_back([&, fill, answer](QDialog& dialog) {
      caption = dialog.windowTitle();
      if (fill) fill(static_cast<zv::TemplateDialog&>(dialog));
      return answer;
    });
    EXPECT_TRUE(zv::CommandRouter::Dispatch(id));
    return caption;
  }
  // The picture after routine, run as the frame runs it, on a copy of the
  // current one (the source buffer holding the result, as a command leaves it).
  QByteArray ExpectedAfter(const std::function<void(CZvImage&)>& routine) {
    auto copy = MakeImage(doc->m_pImage->width, doc->m_pImage->height, [](int, int, int) { return 0; });
    std::memcpy(copy->resultPixels, doc->m_pImage->resultPixels, doc->m_pImage->BufferSize());
    copy->CopyResultToSource();
    routine(*copy);
    zv::EnableMainWindow();  // as the frame does after its routine
    return Shown(*copy);
  }
  // A copy of the current picture's result, pixel by pixel.
  std::unique_ptr<CZvImage> CopyOfPicture() {
    return MakeImage(doc->m_pImage->width, doc->m_pImage->height, [&](int x, int y, int c) {
      return doc->m_pImage->resultPixels[y * doc->m_pImage->Stride() + x * 3 + c];
    });
  }
  static QByteArray Shown(const CZvImage& m) { return Bytes(m, m.resultPixels); }
  QByteArray Result() { return Shown(*doc->m_pImage); }
  int ProgressUpper() { return frame->findChild<QProgressBar*>()->maximum(); }
  QString LastRow() { return frame->GetHistoryText(doc->m_historyCurrent); }
  QStringList Rows() {
    QStringList rows;
    for (int i = 0; i < frame->GetHistoryCount(); ++i) rows << frame->GetHistoryText(i);
    return rows;
  }
};

}  // namespace zvtest
