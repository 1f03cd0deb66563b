#pragma once

// Answers the next modal dialog a test opens: once a modal widget shows, `answer` is called
// with it, and the dialog is then cancelled unless `answer` closed it, so that a failed check
// inside `answer` never leaves the test waiting. Polls, because the dialog only appears after
// the call that opens it has started its own event loop.

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

namespace brindlewick::test {

inline void AnswerNextModal(std::function<void(QWidget*)> answer) {
  auto* poll = new QTimer(qApp);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, answer = std::move(answer)] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    poll->stop();
    poll->deleteLater();
    answer(modal);
    if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible()) dialog->reject();
  });
  poll->start(10);
}

}  // namespace brindlewick::test
