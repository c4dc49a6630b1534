// The help commands: local pages beside the program and web pages.
#include <QCoreApplication>

#include "app/globals.h"
#include "app/help_links.h"
#include "app/main_frame.h"
#include "app/pixmonde_app.h"
#include "app/pixmonde_doc.h"
#include "app/pixmonde_view.h"
#include "platform/ui_seam.h"
#include "res/command_ids.h"

namespace {

// What the user hears of a page handed to the desktop: nothing when it went.
void TellHelpOpened(const zv::HelpLink& link, const QString& target, zv::HelpOpened opened) {
  switch (opened) {
    case zv::HelpOpened::Shown:
      return;
    case zv::HelpOpened::NoBrowser:
      // A help page that is there: the message must not say it is missing.
      if (link.localPage) {
        zv::MessageBox(zv::NoBrowserMessage(target), zv::MB_OK, zv::MB_ICONWARNING);
        return;
      }
      [[fallthrough]];
    case zv::HelpOpened::Missing:
      if (link.failure) zv::MessageBox(QString::fromUtf8(link.failure));
      return;
  }
}

}  // namespace

void CMainFrame::RunHelpLink(int id) {
  const zv::HelpLink* link = zv::FindHelpLink(id);
  if (!link) return;
  if (link->busyTest && g_pDoc && g_pDoc->m_busy) return;
  CPixmondeApp* app = CPixmondeApp::Instance();
  const QString target =
      zv::HelpTarget(*link, app ? app->m_helpDir : QCoreApplication::applicationDirPath());
  // The launcher may say only later that it found no browser: the same as
  // finding none at once.
  const auto notShown = [link, target] { TellHelpOpened(*link, target, zv::HelpOpened::NoBrowser); };
  TellHelpOpened(*link, target, zv::OpenHelpTarget(*link, target, *this, notShown));
}

void CMainFrame::OnHowToUse() { RunHelpLink(res::ID_HOW_TO_USE); }
void CMainFrame::OnManual() { RunHelpLink(res::ID_MANUAL); }
void CMainFrame::OnOnlineVideo() { RunHelpLink(res::ID_ONLINE_VIDEO); }
void CMainFrame::OnFaq() { RunHelpLink(res::ID_FAQ); }
void CMainFrame::OnContact() { RunHelpLink(res::ID_CONTACT); }
void CMainFrame::OnVideoPage() { RunHelpLink(res::ID_VIDEO_PAGE); }
void CMainFrame::OnMakerSite() { RunHelpLink(res::ID_MAKER_SITE); }

void CMainFrame::OnMakerHomePage() {
  const int answer = zv::MessageBox(
      QStringLiteral("作者のホームページに接続します。\nインターネットに接続してもよろしいですか？"), zv::MB_YESNO,
      zv::MB_ICONQUESTION);
  if (answer == zv::IDYES) RunHelpLink(res::ID_MAKER_HOME_PAGE);
}

void CMainFrame::OnUpdateHelpCommand(zv::CmdUI& ui) {
  const bool capturing = m_pictureView && m_pictureView->m_captureActive;
  ui.Enable(!capturing && !(g_pDoc && g_pDoc->m_busy));
}
