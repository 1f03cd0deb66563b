#pragma once

// Answers the next modal dialog a test opens: once a modal widget shows, `answer` is called
// with it (and must close it). Polls, because the dialog only appears after the call that
// opens it has started its own event loop.

#include <QApplication>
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
  });
  poll->start(10);
}

}  // namespace brindlewick::test
