#include "ui/mainunit.h"

#include <QFile>
#include <QFont>
#include <QLabel>

#include "convert/messages.h"
#include "convert/sprite.h"
#include "ui/key_down_filter.h"
#include "ui/visible_text.h"
#include "ui_mainunit.h"

namespace brindlewick {
namespace {

// Where the window first appears on the screen, as designed.
constexpr QPoint kDesignedPosition(198, 107);

// The designed font, "MS Sans Serif" at 8 points, is seldom installed on this kind of system.
// Liberation Sans and Arial (the same measures) come next, then any sans serif there is.
void UseDesignedFont(QWidget& form) {
  QFont font = form.font();
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
  font.setStyleHint(QFont::SansSerif);
  form.setFont(font);
}

// The label's designed size is its text's size in the designed font; a stand-in font may draw
// the text wider or taller, and the label grows with it rather than cut it off.
void FitLabelToText(QLabel& label) {
  label.resize(label.size().expandedTo(label.sizeHint()));
}

// The conversion takes paths as the bytes the system uses for them.
std::string PathBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

MessageBoxRequest TooLargeMessage() {
  return {QStringLiteral("Error"), QString::fromLatin1(messages::kBitmapsTooLarge),
          QMessageBox::NoIcon};
}

// Disables the three buttons for a run, and enables them again when the run ends, however it
// ends: completed, stopped at a picture that is too large, or left by an error.
class ButtonsDisabledForRun {
 public:
  explicit ButtonsDisabledForRun(const Ui::TMainForm& ui) : ui_(ui) {
    ui_.ConvertBtn->setEnabled(false);
    ui_.RemFileBtn->setEnabled(false);
    ui_.AddFileBtn->setEnabled(false);
  }
  ~ButtonsDisabledForRun() {
    ui_.ConvertBtn->setEnabled(true);
    ui_.RemFileBtn->setEnabled(true);
    ui_.AddFileBtn->setEnabled(true);
  }
  ButtonsDisabledForRun(const ButtonsDisabledForRun&) = delete;
  ButtonsDisabledForRun& operator=(const ButtonsDisabledForRun&) = delete;

 private:
  const Ui::TMainForm& ui_;
};

}  // namespace

TMainForm::TMainForm(std::unique_ptr<PictureOpenDialog> openPicDialog, std::unique_ptr<MessageBoxes> messageBoxes,
                     QWidget* parent)
    : QWidget(parent),
      ui(std::make_unique<Ui::TMainForm>()),
      OpenPicDialog(std::move(openPicDialog)),
      messageBoxes_(std::move(messageBoxes)),
      errorReport_(this, *messageBoxes_) {
  ui->setupUi(this);
  spriteFiles_ = std::make_unique<SortedPathList>(*ui->SpriteFileList);
  ui->SpriteFileList->setItemDelegate(new VisibleControlsDelegate(ui->SpriteFileList));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  move(kDesignedPosition);
  UseDesignedFont(*this);
  FitLabelToText(*ui->Label1);

  Bind(ui->AddFileBtn, &QPushButton::clicked, &TMainForm::AddFileBtnClick);
  Bind(ui->ConvertBtn, &QPushButton::clicked, &TMainForm::ConvertBtnClick);
  Bind(new KeyDownFilter(ui->SpriteFileList), &KeyDownFilter::keyDown, &TMainForm::SpriteFileListKeyDown);
  Bind(ui->RemFileBtn, &QPushButton::clicked, &TMainForm::RemFileBtnClick);
  // Raised only by the user's changes: SortedPathList holds the list's signals back while it
  // adds or removes entries.
  Bind(ui->SpriteFileList, &QListWidget::itemSelectionChanged, &TMainForm::SpriteFileListClick);

  ui->SpriteFileList->setFocus();
}

TMainForm::~TMainForm() = default;

template <typename Sender, typename Signal, typename... Args>
void TMainForm::Bind(Sender* sender, Signal signal, void (TMainForm::*handler)(Args...)) {
  connect(sender, signal, this, [this, handler](Args... args) { errorReport_.Run([&] { (this->*handler)(args...); }); });
}

void TMainForm::AddFileBtnClick() {
  spriteFiles_->AddAll(OpenPicDialog->Execute(this));
  EnableConvertIfListed();
}

void TMainForm::ConvertBtnClick() {
  const int count = ui->SpriteFileList->count();
  if (count == 0) {
    ui->ProgressBar->setValue(0);
    ui->ProgressBar->setMaximum(1);
    return;
  }
  const ButtonsDisabledForRun disabled(*ui);
  ui->ProgressBar->setValue(0);
  ui->ProgressBar->setMaximum(count);
  for (int row = 0; row < count; ++row) {
    if (ConvertBitmapFile(PathBytes(ui->SpriteFileList->item(row)->text())) == crTooLarge) {
      messageBoxes_->Show(this, TooLargeMessage());
      return;
    }
    AdvanceProgress();
  }
}

void TMainForm::SpriteFileListKeyDown(int key, Qt::KeyboardModifiers /*modifiers*/) {
  if (key == Qt::Key_Delete) RemFileBtnClick();
}

void TMainForm::RemFileBtnClick() {
  spriteFiles_->RemoveAt(ui->SpriteFileList->currentRow());
  EnableConvertIfListed();
  ui->RemFileBtn->setEnabled(ui->SpriteFileList->currentRow() >= 0 && ui->SpriteFileList->count() > 0);
}

void TMainForm::SpriteFileListClick() { ui->RemFileBtn->setEnabled(ui->SpriteFileList->currentRow() >= 0); }

void TMainForm::EnableConvertIfListed() { ui->ConvertBtn->setEnabled(ui->SpriteFileList->count() > 0); }

// The run holds the event loop up, so the bar must be painted at once rather than when the
// run ends: QProgressBar::setValue does that itself whenever the change is visible.
void TMainForm::AdvanceProgress() { ui->ProgressBar->setValue(ui->ProgressBar->value() + 1); }

}  // namespace brindlewick
