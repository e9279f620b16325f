#include "platform/widgets/CompletionList.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QStringListModel>

#include "platform/widgets/Controls.h"
#include "platform/widgets/QtBridge.h"

namespace {

// One per text field, a child of its line edit. The completer's list is a popup that takes the
// keys and the mouse while it is shown: keys that do not move in the list go on to the field, and
// a press outside the list, after closing it, goes on to where it was made.
class Completion final : public QObject {
 public:
  explicit Completion(QLineEdit* edit) : QObject(edit), edit_(edit) {
    setObjectName(Name());
    model_ = new QStringListModel(this);
    completer_ = new QCompleter(model_, this);
    completer_->setWidget(edit);
    completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer_->setMaxVisibleItems(8);
    QAbstractItemView* list = completer_->popup();
    list->setAttribute(Qt::WA_NoMouseReplay);
    // Installed after the completer's own filter, so this one runs first.
    list->installEventFilter(this);
    edit->installEventFilter(this);
    connect(completer_, qOverload<const QString&>(&QCompleter::activated), this, [this](const QString& text) {
      edit_->setText(text);
      edit_->setCursorPosition(static_cast<int>(text.size()));
    });
  }

  static Completion* Of(QLineEdit* edit, bool make) {
    // Found by its name: without a meta-object of its own a typed search would match any child.
    auto* found = static_cast<Completion*>(edit->findChild<QObject*>(Name(), Qt::FindDirectChildrenOnly));
    return found || !make ? found : new Completion(edit);
  }

  void Propose(const QStringList& matches) {
    QAbstractItemView* list = completer_->popup();
    const bool nothingElse = matches.size() == 1 && matches.front() == edit_->text();
    if (matches.isEmpty() || nothingElse || !TypedIn()) {
      list->hide();
      return;
    }
    pressedElsewhere_ = nullptr;
    model_->setStringList(matches);
    completer_->complete(edit_->rect());
    // Nothing is chosen until the person moves into the list.
    list->setCurrentIndex(QModelIndex());
    list->clearSelection();
  }

  // Whether the keys of the field's window go to the field. Its window's own focus is asked, not the
  // application's: a dialog shown again right after its last run, while the desktop hands the
  // activation back and forth, takes the keys without being the application's active window.
  bool TypedIn() const {
    QWidget* window = edit_->window();
    return edit_->isVisible() && window->focusWidget() == edit_ && !window->isMinimized();
  }

  QAbstractItemView* Shown() const {
    QAbstractItemView* list = completer_->popup();
    return list->isVisible() ? list : nullptr;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    QAbstractItemView* list = completer_->popup();
    if (watched == edit_) {
      if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        list->hide();
      else if (event->type() == QEvent::Hide)
        list->hide();
      return false;
    }
    if (watched != list) return false;
    // The release of a press passed on may still come here, to the list that had the mouse.
    if (event->type() == QEvent::MouseButtonRelease && pressedElsewhere_) {
      PassOn(*static_cast<QMouseEvent*>(event), pressedElsewhere_);
      pressedElsewhere_ = nullptr;
      return true;
    }
    if (!list->isVisible()) return false;
    switch (event->type()) {
      case QEvent::KeyPress:
        return ListKey(*list, static_cast<QKeyEvent*>(event));
      case QEvent::KeyRelease:
        if (IsListKey(static_cast<QKeyEvent*>(event)->key())) return false;
        QCoreApplication::sendEvent(edit_, event);
        return true;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (list->rect().contains(mouse->position().toPoint())) return false;
        list->hide();
        PressElsewhere(*mouse);
        return true;
      }
      default:
        return false;
    }
  }

 private:
  static QString Name() { return QStringLiteral("completionList"); }
  static bool IsListKey(int key) {
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
  }

  bool ListKey(QAbstractItemView& list, QKeyEvent* key) {
    if (IsListKey(key->key())) return false;
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && list.currentIndex().isValid()) return false;  // the completer takes the match
    list.hide();
    // Escape only closes the list; any other key is the field's, as if the list were not there.
    if (key->key() != Qt::Key_Escape) QCoreApplication::sendEvent(edit_, key);
    return true;
  }

  static void PassOn(const QMouseEvent& mouse, QWidget* target) {
    const QPointF local = target->mapFromGlobal(mouse.globalPosition());
    QMouseEvent passed(mouse.type(), local, mouse.globalPosition(), mouse.button(), mouse.buttons(), mouse.modifiers());
    QCoreApplication::sendEvent(target, &passed);
  }

  // Most clicks elsewhere land in the field's own window; any other is found among the windows.
  void PressElsewhere(const QMouseEvent& mouse) {
    const QPoint global = mouse.globalPosition().toPoint();
    QWidget* window = edit_->window();
    QWidget* target = nullptr;
    if (window->rect().contains(window->mapFromGlobal(global))) {
      target = window->childAt(window->mapFromGlobal(global));
      if (!target) target = window;
    } else {
      target = QApplication::widgetAt(global);
    }
    if (!target) return;
    // A press passed on is not the desktop's own: the focus moves as a press of its would move it.
    for (QWidget* w = target; w; w = w->parentWidget()) {
      if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) {
        w->setFocus(Qt::MouseFocusReason);
        break;
      }
      if (w->isWindow()) break;
    }
    pressedElsewhere_ = target;
    PassOn(mouse, target);
  }

  QLineEdit* edit_;
  QPointer<QWidget> pressedElsewhere_;  // the target of a press passed on, until its release
  QStringListModel* model_;
  QCompleter* completer_;
};

QLineEdit* LineEditOf(TWinControl& field) {
  QWidget* widget = field.Handle();
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit;
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->lineEdit();
  return nullptr;
}

}  // namespace

namespace CompletionList {

void Propose(TWinControl& field, const std::vector<UnicodeString>& matches) {
  QLineEdit* edit = LineEditOf(field);
  if (!edit) return;
  QStringList texts;
  for (const UnicodeString& match : matches) texts.push_back(Q(match));
  if (Completion* completion = Completion::Of(edit, !texts.isEmpty())) completion->Propose(texts);
}

QAbstractItemView* Shown(TWinControl& field) {
  QLineEdit* edit = LineEditOf(field);
  Completion* completion = edit ? Completion::Of(edit, false) : nullptr;
  return completion ? completion->Shown() : nullptr;
}

}  // namespace CompletionList
