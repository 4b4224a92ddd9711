#include "Ferrovane.h"

#include "AboutWindow.h"
#include "PaintBox.h"
#include "QtPlatform.h"
#include "ResourcePictures.h"

#include "loop/DrawThread.h"

#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QThread>
#include <QWindow>

#include <algorithm>
#include <chrono>

namespace {

QRect ToQRect(const TLayoutRect& r) { return QRect(r.X, r.Y, r.Width, r.Height); }

TSpeedButton::TLayout ToLayout(TPictureLayout layout)
{
    switch (layout) {
    case TPictureLayout::Beside: return TSpeedButton::TLayout::PictureBeside;
    case TPictureLayout::Above: return TSpeedButton::TLayout::PictureAbove;
    case TPictureLayout::Only: return TSpeedButton::TLayout::PictureOnly;
    }
    return TSpeedButton::TLayout::PictureBeside;
}

// The button of one row of the control table, with its pictures; not yet placed.
TSpeedButton* MakeButton(QWidget* parent, const TControlRow& row)
{
    const TSpeedButton::TKind kind =
        row.Kind == TControlKind::Toggle ? TSpeedButton::TKind::Toggle : TSpeedButton::TKind::Push;
    auto* button = new TSpeedButton(parent, QString::fromLatin1(row.Name), QString::fromLatin1(row.Caption), kind,
                                    ToLayout(row.Layout));
    const QSize size(row.PictureWidth, row.PictureHeight);
    QIcon icon = PictureIcon(QString::fromLatin1(row.Picture), size);
    if (row.DisabledPicture != nullptr) {
        AddPicture(icon, QString::fromLatin1(row.DisabledPicture), size, QIcon::Disabled, QIcon::Off);
    }
    if (row.DownPicture != nullptr) {
        AddPicture(icon, QString::fromLatin1(row.DownPicture), size, QIcon::Normal, QIcon::On);
        AddPicture(icon, QString::fromLatin1(row.DownPicture), size, QIcon::Active, QIcon::On);
    }
    button->setIcon(icon);
    if (row.PressedPicture != nullptr) {
        button->SetPressedIcon(PictureIcon(QString::fromLatin1(row.PressedPicture), size));
    }
    button->setIconSize(size);
    button->setToolTip(QString::fromLatin1(row.ToolTip));
    return button;
}

} // namespace

TFerrovane::TFerrovane(QWidget* parent) : QWidget(parent)
{
    CreateControls();
    // The model's start sequence: the random generator from the clock, the surface at the work
    // area's size, the queue, the bench with its icons, switches and magnet.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto seed = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    TWindowView& view = *this;
    FModel = std::make_unique<TWindowModel>(view, box->width(), box->height(), seed);
    ShowControlStates();
    // Last, the frame loop, running at once on its own thread.
    FPlatform = std::make_unique<TQtPlatform>(*this, *box, *Label1, [this] { FModel->SyncToMB(); });
    FollowScreen();
    FModel->CreateLoop(*FPlatform);
    TDrawThread* loop = &FModel->Loop();
    FRenderThread.reset(QThread::create([loop] { loop->Execute(); }));
    FRenderThread->setObjectName(QStringLiteral("FrameLoop"));
    FRenderThread->start();
}

TFerrovane::~TFerrovane()
{
    FormDestroy();
    // QWidget's destructor still hides the children, and the work area would report a press it
    // loses that way to a window that no longer exists.
    disconnect(box, nullptr, this, nullptr);
    // Nor may a screen change reach the platform, which goes with this object's members.
    if (windowHandle() != nullptr) {
        disconnect(windowHandle(), nullptr, this, nullptr);
    }
}

void TFerrovane::CreateControls()
{
    setObjectName(QStringLiteral("Ferrovane"));
    setWindowTitle(QStringLiteral("Ferrovane"));
    setWindowIcon(PictureIcon(QStringLiteral("app-icon"), QSize(32, 32)));
    resize(StartClientWidth, StartClientHeight);
    setMinimumSize(MinOuterWidth, MinOuterHeight);

    box = new TPaintBox(this);
    box->setGeometry(ToQRect(WorkAreaStartRect));
    connect(box, &TPaintBox::MouseDown, this, [this](int32_t x, int32_t y, bool ctrl, bool right, bool shift) {
        FModel->boxMouseDown(TPointerEvent{x, y, right, ctrl, shift});
    });
    connect(box, &TPaintBox::MouseMove, this, [this](int32_t x, int32_t y, bool ctrl, bool right, bool shift) {
        FModel->boxMouseMove(TPointerEvent{x, y, right, ctrl, shift});
    });
    connect(box, &TPaintBox::MouseUp, this, [this](int32_t x, int32_t y, bool ctrl, bool right, bool shift) {
        FModel->boxMouseUp(TPointerEvent{x, y, right, ctrl, shift});
    });
    connect(box, &TPaintBox::DoubleClick, this, [this](int32_t x, int32_t y, bool ctrl, bool right, bool shift) {
        FModel->boxDblClick(TPointerEvent{x, y, right, ctrl, shift});
    });
    connect(box, &TPaintBox::GrabLost, this, [this] { FModel->boxGrabLost(); });
    connect(box, &TPaintBox::Painted, this, [this] { FModel->WorkAreaPainted(); });

    for (const TControlRow& row : ControlTable()) {
        TSpeedButton* button = MakeButton(this, row);
        FButtons[static_cast<size_t>(ControlIndex(row.Id))] = button;
        const TControlId id = row.Id;
        connect(button, &QAbstractButton::clicked, this, [this, id] { FModel->Click(id); });
    }

    Label1 = new QLabel(QStringLiteral("Label1"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->adjustSize();
    Label1->hide();

    BuildPresetMenu();
    PlaceControls();
}

void TFerrovane::PlaceControls()
{
    const int w = width();
    const int h = height();
    box->setGeometry(ToQRect(PlaceAnchored(WorkAreaStartRect, WorkAreaAnchors, w, h)));
    for (const TControlRow& row : ControlTable()) {
        Button(row.Id)->setGeometry(ToQRect(PlaceAnchored(row.StartRect, row.Anchors, w, h)));
    }
    const TLayoutRect label{TimingLabelX, TimingLabelY, Label1->width(), Label1->height()};
    Label1->setGeometry(ToQRect(PlaceAnchored(label, TimingLabelAnchors, w, h)));
    // A hidden window's children get their resize events only when shown; the render thread must
    // see the work area's size at once.
    box->NoteSize();
    if (FModel) {
        FModel->WorkAreaResized(box->width(), box->height());
    }
    if (FPlatform) {
        FPlatform->WakeLoop();
    }
}

void TFerrovane::BuildPresetMenu()
{
    FPresetMenu = new QMenu(this);
    FPresetMenu->setObjectName(QStringLiteral("PresetMenu"));
    const std::vector<TMenuItem>& items = TWindowModel::PresetMenu();
    for (size_t i = 0; i < items.size(); ++i) {
        const TMenuItem& item = items[i];
        if (item.Kind == TMenuItem::TKind::Separator) {
            FPresetMenu->addSeparator()->setObjectName(QString::fromStdString(item.Name));
            continue;
        }
        QAction* action = FPresetMenu->addAction(QString::fromStdString(item.Caption));
        action->setObjectName(QString::fromStdString(item.Name));
        const int index = static_cast<int>(i);
        connect(action, &QAction::triggered, this, [this, index] { FModel->ChooseMenuItem(index); });
    }
    TSpeedButton* presets = Button(TControlId::PresetsBtn);
    presets->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(presets, &QWidget::customContextMenuRequested, this, [this, presets](const QPoint& position) {
        if (!FModel->Closed()) {
            FPresetMenu->popup(presets->mapToGlobal(position));
        }
    });
}

// ---- what the model asks of the view ----

void TFerrovane::ShowControlStates()
{
    // setChecked, setVisible and setEnabled do not emit clicked(), so no handler runs here.
    for (const TControlRow& row : ControlTable()) {
        TSpeedButton* button = Button(row.Id);
        const TControlState& state = FModel->ControlState(row.Id);
        if (button->isCheckable() && button->isChecked() != state.Down) {
            button->setChecked(state.Down);
        }
        if (button->isHidden() == state.Visible) {
            button->setVisible(state.Visible);
        }
        if (button->isEnabled() != state.Enabled) {
            button->setEnabled(state.Enabled);
        }
    }
}

void TFerrovane::SetPointerShape(TPointerShape shape)
{
    box->setCursor(shape == TPointerShape::Cross ? Qt::CrossCursor : Qt::ArrowCursor);
}

void TFerrovane::OpenPresetMenu()
{
    TSpeedButton* presets = Button(TControlId::PresetsBtn);
    FPresetMenu->popup(presets->mapToGlobal(QPoint(0, presets->height())));
}

void TFerrovane::AskResetQuestion(const std::string& question)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Ferrovane"), QString::fromStdString(question),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setObjectName(QStringLiteral("ResetConfirmation"));
    const bool yes = box.exec() == QMessageBox::Yes;
    FModel->AnswerResetQuestion(yes);
}

void TFerrovane::ShowAbout()
{
    auto* about = new TAboutWindow(TAboutWindow::TMode::UntilClicked, this);
    about->ShowCentred();
}

void TFerrovane::WakeLoop()
{
    if (FPlatform) {
        FPlatform->WakeLoop();
    }
}

// ---- the window ----

void TFerrovane::ShowCentred()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // On a screen smaller than the window the top-left corner stays on it, so the title bar
        // can still be reached.
        const QRect available = screen->availableGeometry();
        const QPoint centred = available.center() - rect().center();
        move(std::max(centred.x(), available.left()), std::max(centred.y(), available.top()));
    }
    show();
}

void TFerrovane::UpdateMinimumSize()
{
    // The smallest outer size, approximated by the client size: the decoration's share is known
    // only once the window manager has framed the window (it is zero without one), so the limit
    // is set again whenever that share changes, and only then.
    const QRect outer = frameGeometry();
    const QRect client = geometry();
    const QSize decoration(std::max(0, outer.width() - client.width()), std::max(0, outer.height() - client.height()));
    if (decoration == FDecoration) {
        return;
    }
    FDecoration = decoration;
    setMinimumSize(std::max(0, MinOuterWidth - decoration.width()), std::max(0, MinOuterHeight - decoration.height()));
}

void TFerrovane::showEvent(QShowEvent* event)
{
    UpdateMinimumSize();
    if (!FFollowingScreen && windowHandle() != nullptr) {
        FFollowingScreen = true;
        connect(windowHandle(), &QWindow::screenChanged, this, &TFerrovane::FollowScreen);
    }
    FollowScreen();
    QWidget::showEvent(event);
}

void TFerrovane::FollowScreen()
{
    const QScreen* current = screen();
    FPlatform->SetRefreshRate(current != nullptr ? current->refreshRate() : 0.0);
}

void TFerrovane::moveEvent(QMoveEvent* event)
{
    UpdateMinimumSize();
    QWidget::moveEvent(event);
}

void TFerrovane::resizeEvent(QResizeEvent* event)
{
    PlaceControls();
    QWidget::resizeEvent(event);
}

void TFerrovane::changeEvent(QEvent* event)
{
    // Losing the activation in the middle of a drag means another window took the pointer.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
        box->EndLostPress();
    }
    QWidget::changeEvent(event);
}

void TFerrovane::closeEvent(QCloseEvent* event)
{
    FormDestroy();
    event->accept();
}

void TFerrovane::FormDestroy()
{
    if (FModel->Closed()) {
        return;
    }
    // 1. and 2. The commands still queued, without running them, and the frame loop's stop flag;
    // then wait for its thread while serving the synchronized step it may be waiting in. That
    // step sees the flag and returns at once, so the render thread never waits for a user-
    // interface thread that waits for it.
    FModel->BeginClose();
    FPlatform->WakeLoop();
    while (!FRenderThread->wait(QDeadlineTimer(5))) {
        FPlatform->RunPendingStep();
    }
    FRenderThread.reset();
    // 3. The loop, the shared surface, then 4. the bench with its objects.
    FModel->FinishClose();
}
