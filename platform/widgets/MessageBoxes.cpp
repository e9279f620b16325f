#include "platform/widgets/MessageBoxes.h"

#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QStyle>
#include <algorithm>
#include <climits>

#include "platform/runtime/Thread.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/QtBridge.h"
#include "platform/widgets/StdCtrls.h"

namespace {

std::function<UnicodeString(const UnicodeString&)>& Translator() {
  static std::function<UnicodeString(const UnicodeString&)> translate;
  return translate;
}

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
constexpr int kTextLeft = kMargin + kIcon + 12;
constexpr int kTextWidth = 292;
constexpr int kClientWidth = kTextLeft + kTextWidth + kMargin;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;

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
  SetPosition(poMainFormCenter);
  const bool question = request.BoxKind == DialogRequest::Question;
  const bool remember = MessageBoxes::ShowsRememberBox(request);
  const bool withCancel = MessageBoxes::ShowsCancelButton(request);

  Picture = new TImage(this);
  Picture->SetParent(this);
  Picture->SetBounds(kMargin, kMargin, kIcon, kIcon);
  Picture->SetTransparent(true);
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
  const QFontMetrics metrics(ToQFont(Message->Font()));
  const QRect needed =
      metrics.boundingRect(QRect(0, 0, kTextWidth - 8, INT_MAX / 4), Qt::TextWordWrap, Q(request.Text));
  const int textHeight = std::clamp(needed.height() + 12, kIcon, 320);
  Message->SetBounds(kTextLeft, kMargin, kTextWidth, textHeight);

  int y = kMargin + textHeight + kMargin;
  Remember = new TCheckBox(this);
  Remember->SetParent(this);
  Remember->SetCaption(Text(MessageBoxes::RememberCaption(request.RememberMode)));
  Remember->SetBounds(kMargin, y, kClientWidth - 2 * kMargin, 21);
  Remember->SetVisible(remember);
  Remember->OnClick = [this](TObject*) { RememberClick(); };
  if (remember) y += 21 + kMargin;

  const auto makeButton = [this](const char* caption, int result) {
    auto* button = new TButton(this);
    button->SetParent(this);
    button->SetCaption(Text(caption));
    button->ModalResult = result;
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
  for (TButton* b : {YesButton, NoButton, CancelButton, OkButton}) b->SetVisible(false);
  int x = kClientWidth - kMargin - static_cast<int>(shown.size()) * (kButtonWidth + 6) + 6;
  for (TButton* b : shown) {
    b->SetBounds(x, y, kButtonWidth, kButtonHeight);
    b->SetVisible(true);
    x += kButtonWidth + 6;
  }
  // Esc closes the box as the close box does (DialogKey).
  CancelResult = question ? MessageBoxes::QuestionCancelResult(request) : OkButton->ModalResult;
  TButton* focused = !question ? OkButton : request.DefaultNo ? NoButton : YesButton;
  focused->SetDefault(true);
  SetActiveControl(focused);

  SetClientWidth(kClientWidth);
  SetClientHeight(y + kButtonHeight + kMargin);
}

void TMessageBox::RememberClick() {
  const MessageBoxes::ButtonStates states = MessageBoxes::ButtonsForRememberBox(rememberMode_, Remember->Checked());
  YesButton->SetEnabled(states.YesEnabled);
  NoButton->SetEnabled(states.NoEnabled);
}

bool TMessageBox::DialogKey(uint16_t key, TShiftState shift) {
  return MessageBoxes::CloseOnEscape(*this, key, shift) || TForm::DialogKey(key, shift);
}

DialogAnswer TMessageBox::Answer(int result) const { return MessageBoxes::AnswerOf(result, pressed_, *Remember); }

std::unique_ptr<DialogService> MakeMessageBoxService() { return std::make_unique<MessageBoxService>(); }

namespace MessageBoxes {

void SetTextTranslator(std::function<UnicodeString(const UnicodeString&)> translate) {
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
  return request.BoxKind == DialogRequest::Question && request.RememberMode != -1;
}

bool ShowsCancelButton(const DialogRequest& request) {
  return request.BoxKind == DialogRequest::Question && request.WithCancel && !ShowsRememberBox(request);
}

int QuestionCancelResult(const DialogRequest& request) { return ShowsCancelButton(request) ? mrCancel : mrNo; }

ButtonStates ButtonsForRememberBox(int mode, bool checked) {
  if (!checked || mode == 0) return {};
  const bool yes = RememberedValueAnswersYes(mode);
  return {yes, !yes};
}

DialogAnswer AnswerOf(int result, bool buttonPressed, const TCheckBox& remember) {
  return {result, buttonPressed && remember.Visible() && remember.Checked()};
}

void LoadKindPicture(TImage& image, DialogRequest::Kind kind) {
  const int size = std::min(image.Width(), image.Height());
  PictureAccess::SetImage(image.Picture(),
                          QApplication::style()->standardIcon(IconOf(kind)).pixmap(size, size).toImage());
}

bool CloseOnEscape(TForm& form, uint16_t key, TShiftState shift) {
  if (key != VK_ESCAPE || !shift.Keys().Empty()) return false;
  form.Close();
  return true;
}

DialogAnswer ShowMessageBox(const DialogRequest& request) {
  DialogAnswer answer;
  TThread::Synchronize([&] {
    TOwnedPtr<TMessageBox> box(CreateForm<TMessageBox>(nullptr, request));
    const int result = box->ShowModal();
    answer = box->Answer(result);
  });
  return answer;
}

}  // namespace MessageBoxes
