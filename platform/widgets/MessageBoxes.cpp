/*
 * Shows information, error and question boxes and returns the answer. ShowMessageBox moves to the
 * main thread, builds a TMessageBox from the request, runs it modally and turns the modal result
 * into a DialogAnswer. The constructor creates all the controls, and FitBox then measures the text
 * and sizes the form, so text, font and visibility must be set before it. Button captions and the
 * remember text are Dutch and pass through one shared translator.
 */
#include "platform/widgets/MessageBoxes.h"

#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "platform/runtime/Thread.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/QtBridge.h"
#include "platform/widgets/StdCtrls.h"

namespace {

// One translator for the whole program, empty until SetTextTranslator fills it. Being a local
// static, it exists from its first use on.
std::function<UnicodeString(const UnicodeString&)>& Translator() {
  static std::function<UnicodeString(const UnicodeString&)> translate;
  return translate;
}

// The Dutch text itself is what the translator is given; without a translator it is shown as it
// stands.
UnicodeString Text(const UnicodeString& dutch) { return Translator() ? Translator()(dutch) : dutch; }

QStyle::StandardPixmap IconOf(DialogRequest::Kind kind) {
  switch (kind) {
    case DialogRequest::Information:
      return QStyle::SP_MessageBoxInformation;
    case DialogRequest::Error:
      return QStyle::SP_MessageBoxCritical;
    case DialogRequest::Question:
      break;
  }
  return QStyle::SP_MessageBoxQuestion;
}

constexpr int kMargin = 8;
constexpr int kIcon = 40;
// Buttons start at this size; FitBox enlarges them where a caption or font needs more.
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
// The message wraps between these many average characters a line.
constexpr int kNarrowestLine = 30;
constexpr int kWidestLine = 64;
// Room kept for a frame the desktop has not drawn yet.
constexpr int kUnknownFrameWidth = 16;
constexpr int kUnknownFrameHeight = 48;

// The cast is unchecked: it relies on a memo's widget being a QPlainTextEdit.
QPlainTextEdit& EditOf(TMemo& memo) { return *static_cast<QPlainTextEdit*>(memo.Handle()); }

// The lines of `edit`'s text laid out at `width` as the plain-text view lays them out: the
// height they take and the widest of them.
struct TextExtent {
  // Both are sizes for the whole edit widget, with document margins and frame included.
  int Width = 0;
  int Height = 0;
};
// Lays the text out in layouts of its own, so the edit and its document stay as they are. An empty
// paragraph still yields one line, so blank lines count in the height.
TextExtent MeasureText(const QPlainTextEdit& edit, qreal width) {
  const QTextDocument& document = *edit.document();
  const qreal margin = document.documentMargin();
  QTextOption option = document.defaultTextOption();
  option.setWrapMode(edit.wordWrapMode());
  qreal height = 0;
  qreal widest = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    QTextLayout layout(block.text(), edit.font());
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLeadingIncluded(true);
      // Margins and cursor take room from the text, so lines break at what is left, as they will
      // in the view.
      line.setLineWidth(width - 2 * margin - edit.cursorWidth());
      height += line.height();
      widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
  }
  const int frame = 2 * edit.frameWidth();
  // Rounded up with 2 pixels to spare, so the text does not wrap or scroll for a fraction. A
  // widest line of 200.3 with margin 4, cursor 1 and no frame gives ceil(209.3) + 2 = 212.
  return {static_cast<int>(std::ceil(widest + 2 * margin + edit.cursorWidth())) + frame + 2,
          static_cast<int>(std::ceil(height + 2 * margin)) + frame + 2};
}

// The desktop's frame around `form`: its own once drawn, else the main window's, else a guess.
QSize FrameOf(const TForm& form) {
  for (const QWidget* w : {form.Handle(), QApplication::activeWindow()}) {
    if (!w) continue;
    const QSize frame = w->frameGeometry().size() - w->size();
    // A window without a drawn frame has equal outer and inner sizes; a height of 0 therefore
    // moves on to the next candidate.
    if (frame.height() > 0) return frame;
  }
  return {kUnknownFrameWidth, kUnknownFrameHeight};
}

int ButtonsWidth(const std::vector<TButton*>& buttons, int width, int gap) {
  const int n = static_cast<int>(buttons.size());
  // Gaps lie only between buttons: three of 75 with gap 6 take 225 + 12 = 237, and no buttons take
  // 0.
  return n * width + std::max(0, n - 1) * gap;
}

class MessageBoxService : public DialogService {
 public:
  DialogAnswer Show(const DialogRequest& request) override { return MessageBoxes::ShowMessageBox(request); }
};

}  // namespace

TMessageBox::TMessageBox(TComponent* owner, const DialogRequest& request)
    : TForm(owner), rememberMode_(request.RememberMode) {
  SetCaption(request.Caption);
  SetBorderStyle(bsDialog);
  SetBorderIcons(biSystemMenu);
  SetPosition(poDefault);  // over the window it is asked from
  const bool question = request.BoxKind == DialogRequest::Question;
  const bool remember = MessageBoxes::ShowsRememberBox(request);
  const bool withCancel = MessageBoxes::ShowsCancelButton(request);

  Picture = new TImage(this);
  Picture->SetParent(this);
  Picture->SetBounds(kMargin, kMargin, kIcon, kIcon);
  Picture->SetTransparent(true);
  // Comes after SetBounds, as the icon is made to the size of the image control.
  MessageBoxes::LoadKindPicture(*Picture, request.BoxKind);

  Message = new TMemo(this);
  Message->SetParent(this);
  Message->SetReadOnly(true);
  Message->SetBorderStyle(bsNone);
  Message->SetColor(clBtnFace);
  Message->SetTabStop(false);
  Message->WantReturns = false;  // Enter answers with the default button
  Message->Font() = Screen->MessageFont();
  Message->SetText(request.Text);

  Remember = new TCheckBox(this);
  Remember->SetParent(this);
  Remember->SetCaption(Text(MessageBoxes::RememberCaption(request.RememberMode)));
  Remember->SetVisible(remember);
  Remember->OnClick = [this](TObject*) { RememberClick(); };

  const auto makeButton = [this](const char* caption, int result) {
    auto* button = new TButton(this);
    button->SetParent(this);
    button->SetCaption(Text(caption));
    button->ModalResult = result;
    button->SetBounds(0, 0, kButtonWidth, kButtonHeight);
    // Only a click on a button sets this. Closing the box with Esc or the close box leaves it
    // false, and AnswerOf then remembers nothing.
    button->OnClick = [this](TObject*) { pressed_ = true; };
    return button;
  };
  YesButton = makeButton("Ja", mrYes);
  NoButton = makeButton("Nee", mrNo);
  CancelButton = makeButton("Annuleer", mrCancel);
  OkButton = makeButton("OK", mrOk);

  std::vector<TButton*> shown;
  if (question) {
    shown = {YesButton, NoButton};
    if (withCancel) shown.push_back(CancelButton);
  } else {
    shown = {OkButton};
  }
  // All four buttons exist whatever is asked, so other code can use each pointer; those not in
  // `shown` stay hidden.
  for (TButton* b : {YesButton, NoButton, CancelButton, OkButton}) b->SetVisible(false);
  for (TButton* b : shown) b->SetVisible(true);
  MessageBoxes::FitBox(*this, {Picture, Message, nullptr, Remember, shown});
  // Esc closes the box as the close box does (DialogKey).
  CancelResult = question ? MessageBoxes::QuestionCancelResult(request) : OkButton->ModalResult;
  // The default button also gets the focus, so Enter and the space bar give the same answer.
  TButton* focused = !question ? OkButton : request.DefaultNo ? NoButton : YesButton;
  focused->SetDefault(true);
  SetActiveControl(focused);
}

void TMessageBox::RememberClick() {
  const MessageBoxes::ButtonStates states = MessageBoxes::ButtonsForRememberBox(rememberMode_, Remember->Checked());
  YesButton->SetEnabled(states.YesEnabled);
  NoButton->SetEnabled(states.NoEnabled);
}

bool TMessageBox::DialogKey(uint16_t key, TShiftState shift) {
  // Esc is tried first; all other keys get the form's usual handling.
  return MessageBoxes::CloseOnEscape(*this, key, shift) || TForm::DialogKey(key, shift);
}

DialogAnswer TMessageBox::Answer(int result) const { return MessageBoxes::AnswerOf(result, pressed_, *Remember); }

std::unique_ptr<DialogService> MakeMessageBoxService() { return std::make_unique<MessageBoxService>(); }

namespace MessageBoxes {

void SetTextTranslator(std::function<UnicodeString(const UnicodeString&)> translate) {
  // Captions are translated while a box is built, so a box already open keeps its texts. An empty
  // function brings the Dutch texts back.
  Translator() = std::move(translate);
}

UnicodeString RememberCaption(int mode) {
  switch (mode) {
    case 0:
      return "Onthoud het antwoord";
    case 1:
      return "Deze vraag altijd met 'Ja' beantwoorden";
    case 2:
      return "Deze vraag altijd met 'Nee' beantwoorden";
    default:
      return "Deze vraag niet weer tonen";
  }
}

bool ShowsRememberBox(const DialogRequest& request) {
  // A RememberMode of -1 means the question has no remember box.
  return request.BoxKind == DialogRequest::Question && request.RememberMode != -1;
}

bool ShowsCancelButton(const DialogRequest& request) {
  // A remember box rules out the Cancel button, even when the request asks for one.
  return request.BoxKind == DialogRequest::Question && request.WithCancel && !ShowsRememberBox(request);
}

// Closing a question without answering counts as Cancel when that button is shown, otherwise as
// No.
int QuestionCancelResult(const DialogRequest& request) { return ShowsCancelButton(request) ? mrCancel : mrNo; }

ButtonStates ButtonsForRememberBox(int mode, bool checked) {
  // In mode 0 whichever answer is given is the one remembered, so ticking the box rules out
  // neither button. In other modes the tick fixes the answer, and just the matching button stays
  // enabled.
  if (!checked || mode == 0) return {};
  const bool yes = RememberedValueAnswersYes(mode);
  return {yes, !yes};
}

DialogAnswer AnswerOf(int result, bool buttonPressed, const TCheckBox& remember) {
  return {result, buttonPressed && remember.Visible() && remember.Checked()};
}

void LoadKindPicture(TImage& image, DialogRequest::Kind kind) {
  // The smaller side is used, so a square icon fits the control.
  const int size = std::min(image.Width(), image.Height());
  PictureAccess::SetImage(image.Picture(),
                          QApplication::style()->standardIcon(IconOf(kind)).pixmap(size, size).toImage());
}

// Settles the width first, since the height of the text depends on where it wraps, then limits the
// height to the screen and places the parts from top to bottom. Message must be set; the picture,
// line and remember box may be null.
void FitBox(TForm& form, const BoxParts& parts) {
  QPlainTextEdit& edit = EditOf(*parts.Message);
  const QFontMetrics metrics(edit.font());
  const int margin = std::max(kMargin, metrics.height() / 2);
  const int gap = std::max(6, metrics.averageCharWidth());
  const int pictureWidth = parts.Picture ? parts.Picture->Width() : 0;
  const int pictureHeight = parts.Picture ? parts.Picture->Height() : 0;
  // With margin 8 and a picture 40 wide the text starts at 8 + 40 + 8 + 4 = 60.
  const int textLeft = margin + (parts.Picture ? pictureWidth + margin + 4 : 0);
  int buttonWidth = 0;
  int buttonHeight = 0;
  for (TButton* b : parts.Buttons) {
    const QSize hint = b->Handle()->sizeHint();
    // All buttons get the size of the largest, so the row looks even in every language.
    buttonWidth = std::max({buttonWidth, b->Width(), hint.width()});
    buttonHeight = std::max({buttonHeight, b->Height(), hint.height()});
  }
  const bool remember = parts.Remember && parts.Remember->Visible();
  const bool line = parts.Line && parts.Line->Visible();
  const QSize rememberHint = remember ? parts.Remember->Handle()->sizeHint() : QSize();

  const TBounds area = Screen->WorkArea();
  const QSize frame = FrameOf(form);
  const int widestClient = std::max(0, area.Width - frame.width());
  const int tallestClient = std::max(0, area.Height - frame.height());

  const int narrowest = kNarrowestLine * metrics.averageCharWidth();
  const int widest = std::max(narrowest, kWidestLine * metrics.averageCharWidth());
  // Measured with practically no limit on the width, which gives the longest line unwrapped.
  const int natural = MeasureText(edit, QWIDGETSIZE_MAX).Width;
  // With 7-pixel characters the text gets 210 to 448 pixels. A natural width of 600 becomes 448,
  // and with textLeft 60 and margin 8 the client is 516 wide, unless the remember box or the
  // buttons need more.
  int clientWidth = std::max({textLeft + std::clamp(natural, narrowest, widest) + margin,
                              2 * margin + rememberHint.width(), 2 * margin + ButtonsWidth(parts.Buttons, buttonWidth, gap)});
  // Applied last, so the screen wins over the minimum widths.
  clientWidth = std::min(clientWidth, widestClient);
  const int textWidth = std::max(0, clientWidth - textLeft - margin);

  // Everything beneath the text, each part with the margin under it. A remember box of 20 and
  // buttons of 25 with margin 8 make 28 + 33 = 61.
  const int below = (line ? 2 + margin : 0) + (remember ? rememberHint.height() + margin : 0) + buttonHeight + margin;
  // At least one line of text stays visible, even on a very low screen.
  const int roomForText = std::max(metrics.height(), tallestClient - 2 * margin - below);
  const int needed = MeasureText(edit, textWidth).Height;
  // A text longer than the screen scrolls; the buttons stay on it.
  parts.Message->SetScrollBars(needed > roomForText ? ssVertical : ssNone);
  // A short text still gets the picture's height, so the rows below stay clear of the picture.
  const int textHeight = std::min(std::max(needed, pictureHeight), roomForText);

  if (parts.Picture) parts.Picture->SetBounds(margin, margin, pictureWidth, pictureHeight);
  parts.Message->SetBounds(textLeft, margin, textWidth, textHeight);
  int y = margin + textHeight + margin;
  if (line) {
    parts.Line->SetBounds(margin, y, clientWidth - 2 * margin, 2);
    y += 2 + margin;
  }
  if (remember) {
    parts.Remember->SetBounds(margin, y, clientWidth - 2 * margin, rememberHint.height());
    y += rememberHint.height() + margin;
  }
  // The row ends at the right margin: in a client 516 wide, a row of 239 with margin 8 starts at
  // 269.
  int x = clientWidth - margin - ButtonsWidth(parts.Buttons, buttonWidth, gap);
  for (TButton* b : parts.Buttons) {
    b->SetBounds(x, y, buttonWidth, buttonHeight);
    x += buttonWidth + gap;
  }
  form.SetClientWidth(clientWidth);
  form.SetClientHeight(y + buttonHeight + margin);
}

bool CloseOnEscape(TForm& form, uint16_t key, TShiftState shift) {
  // Esc together with a modifier key is not taken here.
  if (key != VK_ESCAPE || !shift.Keys().Empty()) return false;
  form.Close();
  return true;
}

DialogAnswer ShowMessageBox(const DialogRequest& request) {
  DialogAnswer answer;
  // Widgets belong to the main thread. Synchronize waits for the call to finish, so the references
  // to `request` and `answer` stay valid throughout.
  TThread::Synchronize([&] {
    TOwnedPtr<TMessageBox> box(CreateForm<TMessageBox>(nullptr, request));
    const int result = box->ShowModal();
    // Read while the box still exists, as the state of the remember box is part of the answer; the
    // box is freed at the end of this block.
    answer = box->Answer(result);
  });
  return answer;
}

}  // namespace MessageBoxes
