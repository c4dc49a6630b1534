// The program's four well-known objects, set by their constructors and
// cleared by their destructors. Dialogs and routines reach the document, the
// views and the frame through them.
#pragma once

class CPixmondeDoc;
class CPixmondeView;
class CMainFrame;
class CRQVView;

extern CPixmondeDoc* g_pDoc;
extern CPixmondeView* g_pView;
extern CMainFrame* g_pMainFrame;
extern CRQVView* g_pRQVView;
