/*
 * Builds one Qt widget per template control inside the host, sized by converting dialog units
 * through the font's base units, and then answers id-based calls by finding the control and
 * casting its widget to the kind expected. Each Control record, owned through unique_ptr in
 * controls_, keeps its template entry, its index in template order and the handler lists that the
 * widget's signal connections run. Radio groups, spin buddies and paired slider edits are worked
 * out from template order and the kGroup style, so the order of template entries matters. A
 * programmatic flag on list and combo records keeps program-made selection changes out of the
 * selection handlers.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

#include "platform/dialog_controls_p.h"
#include "platform/dialog_pane.h"
#include "platform/int_range_validator.h"
#include "platform/progress_bar.h"
#include "platform/screen_area.h"

namespace zv {
namespace {

// Widens to long long so that value * base cannot overflow int. Example: 7 * 9 / 4 gives (63 + 2)
// / 4 = 16, and -7 gives -16; an exact half such as 6 / 4 rounds to 2.
int MulDiv4or8(int value, int base, int divisor) {
  // value * base / divisor rounded half away from zero, like MulDiv.
  const long long p = static_cast<long long>(value) * base;
  return static_cast<int>(p >= 0 ? (p + divisor / 2) / divisor : -((-p + divisor / 2) / divisor));
}

// A radio button that behaves like an automatic radio button of a dialog:
// clicking it checks it (never unchecks it) and unchecks the other radio
// buttons of its group.
class DialogRadio : public QRadioButton {
 public:
  DialogRadio(const QString& text, QWidget* parent, std::function<void()> onUserCheck)
      : QRadioButton(text, parent), onUserCheck_(std::move(onUserCheck)) {
    // Qt's auto-exclusive radios would uncheck every sibling on the host, ignoring the template's
    // kGroup boundaries, so exclusivity is done by onUserCheck_ instead.
    setAutoExclusive(false);
  }

 protected:
  // Runs on user clicks only, so a programmatic setChecked never unchecks the rest of the group.
  void nextCheckState() override {
    setChecked(true);
    onUserCheck_();
  }

 private:
  std::function<void()> onUserCheck_;
};

// Up and down arrows stacked in the spin button's rectangle.
class SpinArrows : public QWidget {
 public:
  // step gets +1 from the up arrow and -1 from the down arrow.
  SpinArrows(QWidget* parent, std::function<void(int)> step) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int delta : {1, -1}) {
      auto* arrow = new QToolButton(this);
      arrow->setArrowType(delta > 0 ? Qt::UpArrow : Qt::DownArrow);
      // Holding an arrow repeats the step; NoFocus keeps the keyboard focus in the buddy edit.
      arrow->setAutoRepeat(true);
      arrow->setFocusPolicy(Qt::NoFocus);
      arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
      arrow->setObjectName(delta > 0 ? "up" : "down");
      QObject::connect(arrow, &QToolButton::clicked, this, [step, delta] { step(delta); });
      layout->addWidget(arrow);
    }
  }
};

bool IsButtonKind(res::Ctl kind) {
  return kind == res::Ctl::Button || kind == res::Ctl::DefButton || kind == res::Ctl::Check ||
         kind == res::Ctl::Radio;
}

}  // namespace

// Example with x = 7, y = 16: the rectangle (10, 20, 50, 14) becomes (18, 40, 88, 28), since 10 *
// 7 / 4 = 17.5 rounds up to 18.
QRect DialogBaseUnits::ToPixels(int px, int py, int cx, int cy) const {
  return QRect(MulDiv4or8(px, x, 4), MulDiv4or8(py, y, 8), MulDiv4or8(cx, x, 4), MulDiv4or8(cy, y, 8));
}

DialogBaseUnits BaseUnitsOf(const QFont& font) {
  const QFontMetrics metrics(font);
  const int alphabet = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  DialogBaseUnits units;
  // Average width of one letter, then halved with rounding. Example: an alphabet 338 pixels wide
  // gives 13 per letter and x = 7, so 4 units are 7 pixels.
  units.x = (alphabet / 26 + 1) / 2;
  units.y = metrics.height();
  return units;
}

QFont DialogFont(int pointSize) {
  QFont font(QString::fromUtf8(kDialogFontFamily));
  font.setPointSize(pointSize > 0 ? pointSize : 9);
  return font;
}

QFont FittingDialogFont(const res::DialogTemplate& t) {
  QFont font = DialogFont(t.pointSize);
  // A large dialog on a small screen: shrink the font (and with it the dialog
  // units) until the whole dialog fits, leaving room for the window frame.
  const QSize room = AvailableScreenArea().size() - QSize(32, 64);
  // Each pass tests the current font and, if it is too large, drops it by half a point. The last
  // drop, from 6.5 to 6.0, is returned without a test, so 6 points is the floor even if the dialog
  // still does not fit.
  for (double size = font.pointSizeF(); size > 6.0; size -= 0.5) {
    const DialogBaseUnits units = BaseUnitsOf(font);
    const QRect need = units.ToPixels(0, 0, t.cx, t.cy);
    if (need.width() <= room.width() && need.height() <= room.height()) break;
    font.setPointSizeF(size - 0.5);
  }
  return font;
}

namespace {
// Throws std::invalid_argument for an unknown id, so a dialog object is never built without a
// template.
const res::DialogTemplate& TemplateById(int id) {
  const res::DialogTemplate* t = res::FindDialogTemplate(id);
  if (!t) throw std::invalid_argument("no dialog template " + std::to_string(id));
  return *t;
}
}  // namespace

DialogControls::DialogControls(QWidget* host, int templateId) : DialogControls(host, TemplateById(templateId)) {}

DialogControls::DialogControls(QWidget* host, const res::DialogTemplate& dialogTemplate)
    : host_(host), template_(&dialogTemplate) {
  // The font is set first because the base units, and through them every control rectangle built
  // in Build, come from it.
  host_->setFont(FittingDialogFont(*template_));
  units_ = BaseUnitsOf(host_->font());
  Build();
}

// The handlers capture this and Control pointers owned by controls_, which are destroyed here.
DialogControls::~DialogControls() {
  // The host deletes the widgets after this part is gone: no handler may run then.
  for (auto& c : controls_) QObject::disconnect(c->widget, nullptr, host_, nullptr);
}

DialogControls::Control* DialogControls::Find(int id) const {
  // The shared static id never matches, so statics cannot be reached by id. With duplicate ids the
  // first in template order wins.
  if (id == res::IDC_STATIC) return nullptr;
  for (const auto& c : controls_)
    if (c->tpl.id == id) return c.get();
  return nullptr;
}

QWidget* DialogControls::GetDlgItem(int id) const {
  Control* c = Find(id);
  return c ? c->widget : nullptr;
}

DialogPane* DialogControls::GetPane(int id) const {
  Control* c = Find(id);
  // The kind is checked before the static_cast, so a non-pane control with that id gives nullptr.
  return c && c->tpl.kind == res::Ctl::Pane ? static_cast<DialogPane*>(c->widget) : nullptr;
}

void DialogControls::Build() {
  using res::Ctl;
  for (const res::ControlTemplate& t : template_->controls) {
    // Each Control is heap-held, so the pointer c captured by the lambdas below stays valid as
    // controls_ grows.
    auto control = std::make_unique<Control>();
    Control* c = control.get();
    c->tpl = t;
    // The position this control will take in controls_, used by the radio grouping.
    c->index = static_cast<int>(controls_.size());
    const QString text = QString::fromUtf8(t.text ? t.text : "");
    QRect rect = units_.ToPixels(t.x, t.y, t.cx, t.cy);
    const int id = t.id;
    QWidget* w = nullptr;
    switch (t.kind) {
      case Ctl::Static: {
        auto* label = new QLabel(text, host_);
        Qt::Alignment align = Qt::AlignTop;
        align |= (t.style & res::kRight) ? Qt::AlignRight : (t.style & res::kCenter) ? Qt::AlignHCenter : Qt::AlignLeft;
        label->setAlignment(align);
        if (t.style & res::kBorder) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // A label of more than one line's height wraps its text, as a static
        // control does; a one-line label whose text is wider than its box in
        // this font grows to show it.
        const bool wraps = t.cy >= 16 && !text.contains(u'\n');
        label->setWordWrap(wraps);
        const int need = label->sizeHint().width();
        // A right-aligned label grows to the left and keeps its right edge. Example: x 50, width
        // 40 (right 89) and a need of 60 gives left 30, right still 89.
        if (!wraps && need > rect.width() && !(t.style & res::kBorder)) {
          if (t.style & res::kRight) rect.setLeft(rect.right() + 1 - need);
          else rect.setWidth(need);
        }
        w = label;
        break;
      }
      case Ctl::GroupBox: {
        auto* box = new QGroupBox(text, host_);
        // The box takes no clicks and no focus, so it never gets in the way of the controls drawn
        // over it.
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        box->setFocusPolicy(Qt::NoFocus);
        w = box;
        break;
      }
      case Ctl::Button:
      case Ctl::DefButton: {
        auto* button = new QPushButton(text, host_);
        if (t.kind == Ctl::DefButton) button->setDefault(true);
        w = button;
        break;
      }
      case Ctl::Check: {
        auto* box = new QCheckBox(text, host_);
        rect.setWidth(std::max(rect.width(), box->sizeHint().width()));
        w = box;
        break;
      }
      case Ctl::Radio: {
        // Walks back from this button to the nearest control with kGroup (or the first control),
        // then forward to the next kGroup start, unchecking every other radio in that span.
        auto* radio = new DialogRadio(text, host_, [this, c] {
          // Uncheck the other radio buttons of the group this one belongs to.
          int first = c->index;
          while (first > 0 && !(controls_[first]->tpl.style & res::kGroup)) --first;
          for (std::size_t i = first; i < controls_.size(); ++i) {
            Control* other = controls_[i].get();
            if (static_cast<int>(i) != first && (other->tpl.style & res::kGroup)) break;
            if (other != c && other->tpl.kind == res::Ctl::Radio)
              static_cast<QRadioButton*>(other->widget)->setChecked(false);
          }
        });
        rect.setWidth(std::max(rect.width(), radio->sizeHint().width()));
        w = radio;
        break;
      }
      case Ctl::Edit: {
        // kNumber accepts digits only, so a sign cannot be typed.
        auto* edit = new QLineEdit(text, host_);
        edit->setReadOnly(t.style & res::kReadOnly);
        edit->setAlignment((t.style & res::kRight) ? Qt::AlignRight | Qt::AlignVCenter
                           : (t.style & res::kCenter) ? Qt::AlignCenter
                                                      : Qt::AlignLeft | Qt::AlignVCenter);
        if (t.style & res::kNumber)
          edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
        if (t.style & res::kPassword) edit->setEchoMode(QLineEdit::Password);
        if (t.style & res::kReadOnly) {
          QPalette palette = edit->palette();
          palette.setColor(QPalette::Base, palette.color(QPalette::Window));
          edit->setPalette(palette);
        }
        // textChanged fires for program-made changes as well, which is why OnChange handlers also
        // run while the dialog initialises.
        QObject::connect(edit, &QLineEdit::textChanged, host_, [this, id] { FireChange(id); });
        w = edit;
        break;
      }
      case Ctl::Slider: {
        auto* slider = new QSlider((t.style & res::kVertical) ? Qt::Vertical : Qt::Horizontal, host_);
        slider->setRange(0, 100);
        slider->setPageStep(20);
        slider->setTickInterval(10);
        if (t.style & res::kTicksBoth) slider->setTickPosition(QSlider::TicksBothSides);
        else if (t.style & res::kTicksTop) slider->setTickPosition(QSlider::TicksAbove);
        else if (t.style & res::kTicksBottom) slider->setTickPosition(QSlider::TicksBelow);
        if (t.style & res::kVertical) slider->setInvertedAppearance(true);  // minimum at the top
        // actionTriggered comes before the value changes; it marks keyboard, page and step moves,
        // but not drags, so the following valueChanged reports them with released = true.
        QObject::connect(slider, &QSlider::actionTriggered, host_, [c](int action) {
          c->userStepPending = action != QAbstractSlider::SliderMove && action != QAbstractSlider::SliderNoAction;
        });
        QObject::connect(slider, &QSlider::valueChanged, host_, [this, c](int pos) {
          // The paired edit follows every change, whether from the program or the user.
          if (c->pairedEdit)
            SetDlgItemText(c->pairedEdit->tpl.id, c->pairFormat ? c->pairFormat(pos) : QString::number(pos));
          if (c->userStepPending) {
            c->userStepPending = false;
            // Handlers run from a copy of the list, so a handler that adds handlers does not
            // disturb the loop.
            for (auto& h : std::vector(c->slid)) h(pos, true);
          }
        });
        // Drag positions are reported as not released, and the release then reports the final
        // value once more as released.
        QObject::connect(slider, &QSlider::sliderMoved, host_, [c](int pos) {
          for (auto& h : std::vector(c->slid)) h(pos, false);
        });
        QObject::connect(slider, &QSlider::sliderReleased, host_, [c, slider] {
          for (auto& h : std::vector(c->slid)) h(slider->value(), true);
        });
        w = slider;
        break;
      }
      case Ctl::Spin: {
        // The buddy is the control just before the spin in the template, whatever its kind.
        if (!controls_.empty()) c->buddy = controls_.back().get();
        w = new SpinArrows(host_, [this, c](int delta) { StepSpin(*c, delta); });
        // The spin takes the right end of its buddy, and the buddy shrinks by the spin's width.
        // Example: a buddy at x 100, width 60, with a 12-pixel spin gives a spin at 148 and a
        // buddy 48 wide.
        if (c->buddy && (t.style & res::kBuddyRight)) {
          QRect buddyRect = c->buddy->widget->geometry();
          rect = QRect(buddyRect.right() + 1 - rect.width(), buddyRect.top(), rect.width(), buddyRect.height());
          buddyRect.setWidth(buddyRect.width() - rect.width());
          c->buddy->widget->setGeometry(buddyRect);
        }
        break;
      }
      case Ctl::Progress: {
        auto* bar = new QProgressBar(host_);
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(false);
        if (t.style & res::kVertical) bar->setOrientation(Qt::Vertical);
        w = bar;
        break;
      }
      case Ctl::ListBox: {
        auto* list = new QListWidget(host_);
        list->setSortingEnabled(t.style & res::kSorted);
        // programmatic is set by AddString, ResetContent and SetCurSel, so only user selections
        // reach the handlers.
        QObject::connect(list, &QListWidget::currentRowChanged, host_, [c] {
          if (!c->programmatic)
            for (auto& h : std::vector(c->selChanged)) h();
        });
        QObject::connect(list, &QListWidget::itemDoubleClicked, host_, [c] {
          for (auto& h : std::vector(c->doubleClicked)) h();
        });
        w = list;
        break;
      }
      case Ctl::ComboBox: {
        auto* combo = new QComboBox(host_);
        // activated is emitted for user choices only, so combo boxes need no programmatic flag.
        QObject::connect(combo, &QComboBox::activated, host_, [c] {
          for (auto& h : std::vector(c->selChanged)) h();
        });
        rect.setHeight(combo->sizeHint().height());  // the template height includes the drop-down list
        w = combo;
        break;
      }
      case Ctl::Pane:
        w = new DialogPane(host_, t.style & res::kBorder);
        break;
    }
    c->widget = w;
    w->setGeometry(rect);
    // Push buttons, check boxes and radio buttons share one clicked path.
    if (IsButtonKind(t.kind))
      QObject::connect(static_cast<QAbstractButton*>(w), &QAbstractButton::clicked, host_, [c] {
        for (auto& h : std::vector(c->clicked)) h();
      });
    if (t.style & res::kDisabled) w->setEnabled(false);
    if (t.style & res::kHidden) w->hide();
    controls_.push_back(std::move(control));
  }
  // Group boxes stay beneath the controls drawn inside them.
  for (auto& c : controls_)
    if (c->tpl.kind == res::Ctl::GroupBox) c->widget->lower();
}

// An unknown id gives a null widget; every cast then fails and the result is an empty string.
QString DialogControls::GetDlgItemText(int id) const {
  QWidget* w = GetDlgItem(id);
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
  if (auto* box = qobject_cast<QGroupBox*>(w)) return box->title();
  if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText();
  return QString();
}

void DialogControls::SetDlgItemText(int id, const QString& text) {
  QWidget* w = GetDlgItem(id);
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    // Setting an edit's text always notifies, even when the text stays the same.
    if (edit->text() == text) FireChange(id);
    else edit->setText(text);
  } else if (auto* label = qobject_cast<QLabel*>(w)) {
    label->setText(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    button->setText(text);
  } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
    box->setTitle(text);
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    // A text not among the items leaves the selection unchanged.
    const int index = combo->findText(text);
    if (index >= 0) combo->setCurrentIndex(index);
  }
}

int DialogControls::GetDlgItemInt(int id, bool* translated) const {
  const QString text = GetDlgItemText(id);
  if (translated) {
    int i = 0;
    while (i < text.size() && text[i].isSpace()) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    *translated = i < text.size() && text[i] >= '0' && text[i] <= '9';
  }
  return AtoiText(text);
}

void DialogControls::SetDlgItemInt(int id, int value) { SetDlgItemText(id, QString::number(value)); }

int DialogControls::IsDlgButtonChecked(int id) const {
  auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id));
  return button && button->isChecked() ? 1 : 0;
}

void DialogControls::CheckDlgButton(int id, int check) {
  // A programmatic check does not uncheck the other radios of the template group.
  if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id))) button->setChecked(check != 0);
}

// Goes by id range, not by template grouping, and controls of other kinds in the range are left
// alone.
void DialogControls::CheckRadioButton(int firstId, int lastId, int checkId) {
  for (auto& c : controls_)
    if (c->tpl.kind == res::Ctl::Radio && c->tpl.id >= firstId && c->tpl.id <= lastId)
      static_cast<QRadioButton*>(c->widget)->setChecked(c->tpl.id == checkId);
}

namespace {
// The radio buttons of the group that starts at first (up to the next group start).
template <class Controls>
std::vector<QRadioButton*> RadioGroup(const Controls& controls, int firstIndex) {
  std::vector<QRadioButton*> radios;
  // The group starts at firstIndex even if that control lacks kGroup. Non-radio controls inside
  // the group are skipped without ending it.
  for (std::size_t i = firstIndex; i < controls.size(); ++i) {
    if (static_cast<int>(i) != firstIndex && (controls[i]->tpl.style & res::kGroup)) break;
    if (controls[i]->tpl.kind == res::Ctl::Radio) radios.push_back(static_cast<QRadioButton*>(controls[i]->widget));
  }
  return radios;
}
}  // namespace

int DialogControls::GetRadioIndex(int firstId) const {
  Control* first = Find(firstId);
  if (!first) return -1;
  const auto radios = RadioGroup(controls_, first->index);
  // The index counts radios only, in template order, and the first checked one wins.
  for (std::size_t i = 0; i < radios.size(); ++i)
    if (radios[i]->isChecked()) return static_cast<int>(i);
  return -1;
}

void DialogControls::SetRadioIndex(int firstId, int index) {
  Control* first = Find(firstId);
  if (!first) return;
  const auto radios = RadioGroup(controls_, first->index);
  // An index outside the group, such as -1, leaves every button unchecked.
  for (std::size_t i = 0; i < radios.size(); ++i) radios[i]->setChecked(static_cast<int>(i) == index);
}

void DialogControls::SetSliderRange(int id, int minimum, int maximum) {
  if (auto* slider = qobject_cast<QSlider*>(GetDlgItem(id))) {
    slider->setRange(minimum, maximum);
    const int span = maximum - minimum;
    // Example: a range of 0..255 gives a page step of 51 and ticks every 25. Narrow ranges keep
    // both at 1.
    slider->setPageStep(std::max(1, span / 5));
    slider->setTickInterval(std::max(1, span / 10));
  }
}

int DialogControls::GetSliderPos(int id) const {
  auto* slider = qobject_cast<QSlider*>(GetDlgItem(id));
  return slider ? slider->value() : 0;
}

void DialogControls::SetSliderPos(int id, int pos) {
  Control* c = Find(id);
  if (!c || c->tpl.kind != res::Ctl::Slider) return;
  // Cleared so that this program-made value change is not reported to the OnSlider handlers as a
  // user step.
  c->userStepPending = false;
  static_cast<QSlider*>(c->widget)->setValue(pos);
}

void DialogControls::PairSliderEdit(int sliderId, int editId, std::function<QString(int)> format) {
  Control* slider = Find(sliderId);
  Control* edit = Find(editId);
  if (!slider || !edit || slider->tpl.kind != res::Ctl::Slider) return;
  slider->pairedEdit = edit;
  slider->pairFormat = std::move(format);
  const int pos = GetSliderPos(sliderId);
  // The edit shows the current position at once, which also runs its OnChange handlers.
  SetDlgItemText(editId, slider->pairFormat ? slider->pairFormat(pos) : QString::number(pos));
}

void DialogControls::StepSpin(Control& spin, int delta) {
  // min and max are taken in order, so a reversed range such as 10..0 still clamps to 0..10.
  const int pos = std::clamp(GetSpinPos(spin.tpl.id) + delta, std::min(spin.spinMin, spin.spinMax),
                             std::max(spin.spinMin, spin.spinMax));
  SetSpinPos(spin.tpl.id, pos);
}

void DialogControls::SetSpinRange(int id, int minimum, int maximum) {
  if (Control* c = Find(id)) {
    c->spinMin = minimum;
    c->spinMax = maximum;
  }
}

int DialogControls::GetSpinPos(int id) const {
  Control* c = Find(id);
  if (!c) return 0;
  // With an edit as buddy, the number is read from its text, and the stored position is used only
  // otherwise. Example: range 0..100 and the text "250" give 100, and the edit is not rewritten.
  int pos = c->spinPos;
  if (c->buddy) {
    auto* edit = qobject_cast<QLineEdit*>(c->buddy->widget);
    if (edit) pos = AtoiText(edit->text());
  }
  return std::clamp(pos, std::min(c->spinMin, c->spinMax), std::max(c->spinMin, c->spinMax));
}

void DialogControls::SetSpinPos(int id, int pos) {
  Control* c = Find(id);
  if (!c) return;
  c->spinPos = std::clamp(pos, std::min(c->spinMin, c->spinMax), std::max(c->spinMin, c->spinMax));
  if (c->buddy) {
    if (auto* edit = qobject_cast<QLineEdit*>(c->buddy->widget)) {
      const QString text = QString::number(c->spinPos);
      // An unchanged text would emit no textChanged, so the change handlers are run directly, as
      // SetDlgItemText does.
      if (edit->text() == text) FireChange(c->buddy->tpl.id);
      else edit->setText(text);
    }
  }
}

void DialogControls::SetProgressRange(int id, int minimum, int maximum) {
  if (auto* bar = qobject_cast<QProgressBar*>(GetDlgItem(id))) SetBarRange(*bar, minimum, maximum);
}
void DialogControls::SetProgressPos(int id, int pos) {
  if (auto* bar = qobject_cast<QProgressBar*>(GetDlgItem(id))) SetBarValue(*bar, pos);
}
int DialogControls::GetProgressPos(int id) const {
  auto* bar = qobject_cast<QProgressBar*>(GetDlgItem(id));
  return bar ? bar->value() : 0;
}

int DialogControls::AddString(int id, const QString& text) {
  Control* c = Find(id);
  if (!c) return -1;
  // Suppresses selChanged handlers for any current-row change the insertion causes.
  c->programmatic = true;
  int index = -1;
  if (auto* list = qobject_cast<QListWidget*>(c->widget)) {
    auto* item = new QListWidgetItem(text);
    list->addItem(item);
    // With kSorted the list sorts itself, so the row is looked up after adding.
    index = list->row(item);
  } else if (auto* combo = qobject_cast<QComboBox*>(c->widget)) {
    if (c->tpl.style & res::kSorted) {
      index = 0;
      while (index < combo->count() && QString::compare(combo->itemText(index), text, Qt::CaseInsensitive) <= 0) ++index;
      combo->insertItem(index, text);
    } else {
      combo->addItem(text);
      index = combo->count() - 1;
    }
  }
  c->programmatic = false;
  return index;
}

void DialogControls::ResetContent(int id) {
  Control* c = Find(id);
  if (!c) return;
  c->programmatic = true;
  if (auto* list = qobject_cast<QListWidget*>(c->widget)) list->clear();
  else if (auto* combo = qobject_cast<QComboBox*>(c->widget)) combo->clear();
  c->programmatic = false;
}

int DialogControls::GetCount(int id) const {
  QWidget* w = GetDlgItem(id);
  if (auto* list = qobject_cast<QListWidget*>(w)) return list->count();
  if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->count();
  return 0;
}

QString DialogControls::GetItemText(int id, int index) const {
  QWidget* w = GetDlgItem(id);
  // An out-of-range row has no item and gives an empty string.
  if (auto* list = qobject_cast<QListWidget*>(w)) return list->item(index) ? list->item(index)->text() : QString();
  if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->itemText(index);
  return QString();
}

int DialogControls::GetCurSel(int id) const {
  QWidget* w = GetDlgItem(id);
  if (auto* list = qobject_cast<QListWidget*>(w)) return list->currentRow();
  if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentIndex();
  return -1;
}

void DialogControls::SetCurSel(int id, int index) {
  Control* c = Find(id);
  if (!c) return;
  c->programmatic = true;
  if (auto* list = qobject_cast<QListWidget*>(c->widget)) {
    if (index >= 0 && index < list->count()) list->setCurrentRow(index);
    else list->setCurrentRow(-1);
  } else if (auto* combo = qobject_cast<QComboBox*>(c->widget)) {
    // An index out of range clears the selection rather than being ignored.
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
  }
  c->programmatic = false;
}

void DialogControls::LimitEditToRange(int id, int minimum, int maximum) {
  // The new validator is given the edit as parent.
  if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(id))) edit->setValidator(new IntRangeValidator(minimum, maximum, edit));
}

void DialogControls::EnableDlgItem(int id, bool enable) {
  if (QWidget* w = GetDlgItem(id)) w->setEnabled(enable);
}
bool DialogControls::IsDlgItemEnabled(int id) const {
  QWidget* w = GetDlgItem(id);
  return w && w->isEnabled();
}
void DialogControls::ShowDlgItem(int id, bool show) {
  if (QWidget* w = GetDlgItem(id)) w->setVisible(show);
}

void DialogControls::OnClicked(int id, std::function<void()> handler) {
  // Handlers for an unknown id or for the static id are dropped without notice, as are those
  // registered by the calls below.
  if (Control* c = Find(id)) c->clicked.push_back(std::move(handler));
}
void DialogControls::OnChange(int id, std::function<void()> handler) {
  if (Control* c = Find(id)) c->changed.push_back(std::move(handler));
}
void DialogControls::OnSlider(int id, std::function<void(int, bool)> handler) {
  if (Control* c = Find(id)) c->slid.push_back(std::move(handler));
}
void DialogControls::OnSelChange(int id, std::function<void()> handler) {
  if (Control* c = Find(id)) c->selChanged.push_back(std::move(handler));
}
void DialogControls::OnDoubleClick(int id, std::function<void()> handler) {
  if (Control* c = Find(id)) c->doubleClicked.push_back(std::move(handler));
}

void DialogControls::FireChange(int id) {
  Control* c = Find(id);
  if (!c) return;
  // Runs from a copy of the list, like the other notifications.
  for (auto& h : std::vector(c->changed)) h();
}

}  // namespace zv
