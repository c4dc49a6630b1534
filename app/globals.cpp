/*
 * The four well-known object pointers, each null until set.
 */
#include "app/globals.h"

CPixmondeDoc* g_pDoc = nullptr;
CPixmondeView* g_pView = nullptr;
CMainFrame* g_pMainFrame = nullptr;
CRQVView* g_pRQVView = nullptr;
