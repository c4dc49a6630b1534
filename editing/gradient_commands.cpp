// グラデーション: the two-colour gradients (white or black base, as the
// dialog's radio says) and the fade-outs.
#include "dialogs/tone/two_colour_dlg.h"
#include "editing/edit_families.h"
#include "image/zv_image.h"

namespace zv {
namespace {

using Linear = void (CZvImage::*)(COLORREF, COLORREF, double);
using Centred = void (CZvImage::*)(COLORREF, COLORREF, int, int, double);

// Where the centred gradients start, from the picture's size (rows counted
// from the bottom row).
enum class Point { Centre, BottomRight, BottomLeft, TopRight, TopLeft };

// Writes the start point for a centred gradient; y counts from the bottom row, so on 640 × 480
// BottomRight is (639, 0) and TopLeft is (0, 479).
void PointOf(Point p, const CZvImage& m, int* x, int* y) {
  switch (p) {
    // Integer halves: a 5 × 4 picture puts the centre at (2, 2).
    case Point::Centre: *x = m.width / 2, *y = m.height / 2; break;
    case Point::BottomRight: *x = m.width - 1, *y = 0; break;
    case Point::BottomLeft: *x = 0, *y = 0; break;
    case Point::TopRight: *x = m.width - 1, *y = m.height - 1; break;
    case Point::TopLeft: *x = 0, *y = m.height - 1; break;
  }
}

// Returns the setup every gradient row shares: it sets only the two-colour dialog's mode.
auto SetMode(int mode) {
  return [mode](CTwoColorDlg& d, const CZvImage&) { d.m_mode = mode; };
}

// Both member routines are bound in; the dialog's base radio picks one when the run happens.
EditCommand LinearGradient(int id, int mode, Linear white, Linear black) {
  return WithDialog<CTwoColorDlg>(id, "グラデーション", SetMode(mode), [white, black](CZvImage& m, const CTwoColorDlg& d) {
    // Colours are passed as color2 then color1; a base other than 0 or 1 draws nothing.
    if (d.m_base == 0) (m.*white)(d.m_color2, d.m_color1, d.m_bias);
    if (d.m_base == 1) (m.*black)(d.m_color2, d.m_color1, d.m_bias);
  });
}

EditCommand CentredGradient(int id, int mode, Centred white, Centred black, Point point) {
  return WithDialog<CTwoColorDlg>(
      id, "グラデーション", SetMode(mode), [white, black, point](CZvImage& m, const CTwoColorDlg& d) {
        // The point is worked out when the routine runs, from the picture as it is then, not when
        // the dialog was shown.
        int x = 0, y = 0;
        PointOf(point, m, &x, &y);
        if (d.m_base == 0) (m.*white)(d.m_color2, d.m_color1, x, y, d.m_bias);
        if (d.m_base == 1) (m.*black)(d.m_color2, d.m_color1, x, y, d.m_bias);
      });
}

EditCommand Circle(int id, int mode, Point point) {
  return CentredGradient(id, mode, &CZvImage::GradientCircleWhiteBase, &CZvImage::GradientCircleBlackBase, point);
}

EditCommand Square(int id, int mode, Point point) {
  return CentredGradient(id, mode, &CZvImage::GradientSquareWhiteBase, &CZvImage::GradientSquareBlackBase, point);
}

// Fade rows bind a single routine and ignore the base radio.
EditCommand Fade(int id, int mode, Linear routine) {
  return WithDialog<CTwoColorDlg>(id, "フェードアウト", SetMode(mode), [routine](CZvImage& m, const CTwoColorDlg& d) {
    (m.*routine)(d.m_color2, d.m_color1, d.m_bias);
  });
}

}  // namespace

// Mode numbers do not follow id order: 33036 uses 14 and 33037 uses 13.
std::vector<EditCommand> GradientCommands() {
  return {
      LinearGradient(33025, 2, &CZvImage::GradientLeftToRightWhiteBase, &CZvImage::GradientLeftToRightBlackBase),
      LinearGradient(33026, 3, &CZvImage::GradientTopToBottomWhiteBase, &CZvImage::GradientTopToBottomBlackBase),
      Circle(33027, 4, Point::Centre),
      Circle(33028, 5, Point::BottomRight),
      Circle(33029, 6, Point::BottomLeft),
      CentredGradient(33030, 7, &CZvImage::GradientCenterToLeftRightWhiteBase,
                      &CZvImage::GradientCenterToLeftRightBlackBase, Point::Centre),
      CentredGradient(33031, 8, &CZvImage::GradientCenterToTopBottomWhiteBase,
                      &CZvImage::GradientCenterToTopBottomBlackBase, Point::Centre),
      Circle(33032, 9, Point::TopRight),
      Circle(33033, 10, Point::TopLeft),
      Square(33034, 11, Point::BottomRight),
      Square(33035, 12, Point::TopRight),
      Square(33036, 14, Point::TopLeft),
      Square(33037, 13, Point::BottomLeft),
      Square(33038, 15, Point::Centre),
      Fade(33073, 19, &CZvImage::FadeOutRight),
      Fade(33074, 20, &CZvImage::FadeOutDown),
      WithDialog<CTwoColorDlg>(33075, "フェードアウト", SetMode(21),
                               [](CZvImage& m, const CTwoColorDlg& d) {
                                 // The circle fade has no Point; its centre is taken inline from
                                 // integer halves of the size.
                                 m.FadeOutCircle(d.m_color2, d.m_color1, m.width / 2, m.height / 2, d.m_bias);
                               }),
      Fade(33076, 22, &CZvImage::FadeOutLeft),
      Fade(33077, 23, &CZvImage::FadeOutUp),
  };
}

}  // namespace zv
