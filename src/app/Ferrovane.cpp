#include "Ferrovane.h"

#include "AboutWindow.h"
#include "CoreTexts.h"
#include "KeyTranslation.h"
#include "BusyPointer.h"
#include "HelpWindow.h"
#include "NoticeLabel.h"
#include "PaintBox.h"
#include "QtPlatform.h"
#include "ResourcePictures.h"
#include "SceneFileMenus.h"

#include "loop/DrawThread.h"
#include "window/SceneSummary.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QThread>
#include <QWindow>

#include <algorithm>
#include <chrono>

namespace {

// A text of the control table (a name, a description, a tooltip) in the user's language.
QString TableText(const char* english) { return QCoreApplication::translate("ControlTable", english); }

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
    auto* button = new TSpeedButton(parent, QString::fromLatin1(row.Name), TableText(row.Caption), kind,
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
    // The tooltip names the shortcut as the user's keyboard does: "Draw the field lines (F)".
    button->setToolTip(QString::fromStdString(
        ToolTipWithShortcut(TableText(row.ToolTip).toStdString(), NativeShortcutText(row.Shortcut).toStdString())));
    return button;
}

// The zoom is kept between runs in the user's settings, as a percentage.
const QString ZoomKey = QStringLiteral("view/zoomPercent");

QSettings UserSettings() { return QSettings(QStringLiteral("Ferrovane"), QStringLiteral("Ferrovane")); }

TZoom SavedZoom()
{
    TZoom zoom = Zoom100;
    bool ok = false;
    const int percent = UserSettings().value(ZoomKey, 100).toInt(&ok);
    if (!ok || !ZoomFromPercent(percent, zoom)) {
        zoom = Zoom100;
    }
    return zoom;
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
    const TZoom zoom = SavedZoom();
    box->SetZoom(zoom);
    FModel = std::make_unique<TWindowModel>(view, box->ShownWidth(), box->ShownHeight(), seed, zoom);
    ShowControlStates();
    ShowViewMenuStates();
    DescribeForScreenReaders();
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
    const TLayoutSize minimum = MinClientSize();
    setMinimumSize(minimum.Width, minimum.Height);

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
    connect(box, &TPaintBox::Hover, this, [this](int32_t x, int32_t y) { FModel->boxHover(TPointerEvent{x, y}); });
    connect(box, &TPaintBox::PointerLeft, this, [this] { FModel->boxLeave(); });
    connect(box, &TPaintBox::Painted, this, [this] { FModel->WorkAreaPainted(); });
    FNotice = new TNoticeLabel(this, *box);
    FBusy = new TBusyPointer(this);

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

    // The keyboard: the work area takes the focus from a click and from Tab, the buttons from Tab
    // only; their key presses reach the model first. The work area has the focus at start, so that
    // the bench's keys work at once.
    box->setFocusPolicy(Qt::StrongFocus);
    box->installEventFilter(this);
    for (TSpeedButton* button : FButtons) {
        button->installEventFilter(this);
    }
    SetTabOrder();
    box->setFocus(Qt::OtherFocusReason);
}

void TFerrovane::SetTabOrder()
{
    QWidget* previous = nullptr;
    for (const std::optional<TControlId>& stop : FocusOrder()) {
        QWidget* widget = stop ? static_cast<QWidget*>(Button(*stop)) : static_cast<QWidget*>(box);
        if (previous != nullptr) {
            setTabOrder(previous, widget);
        }
        previous = widget;
    }
}

bool TFerrovane::PassKeyToModel(QKeyEvent& event)
{
    if (!FModel || FModel->Closed()) {
        return false;
    }
    const TKeyChord chord = ChordOfKeyEvent(event);
    if (chord.Key == TKey::None) {
        return false;
    }
    TKeyFocus focus = TKeyFocus::Nowhere();
    const QWidget* focused = focusWidget();
    if (focused == box) {
        focus = TKeyFocus::OnBench();
    } else {
        for (const TControlRow& row : ControlTable()) {
            if (focused == Button(row.Id)) {
                focus = TKeyFocus::OnControl(row.Id);
                break;
            }
        }
    }
    return FModel->KeyPress(chord, focus, event.isAutoRepeat());
}

bool TFerrovane::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (PassKeyToModel(*static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        if (watched == box) {
            update(BenchFocusFrame());
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TFerrovane::keyPressEvent(QKeyEvent* event)
{
    // A key that a child did not take comes here as well; the model then answers it the same way
    // as before (it changes nothing for a key it does not take), so nothing happens twice.
    if (PassKeyToModel(*event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

QRect TFerrovane::BenchFocusFrame() const { return box->geometry().adjusted(-4, -4, 4, 4); }

void TFerrovane::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (box == nullptr || !box->hasFocus()) {
        return;
    }
    // Two pixels wide, one pixel off the work area's edge, in the gaps between it and the button
    // columns: the frame never covers the picture, so the work area still shows exactly the frame
    // the clipboard gets.
    QPainter painter(this);
    const QRect outer = BenchFocusFrame().adjusted(1, 1, -1, -1);
    const QColor colour = palette().color(QPalette::Highlight);
    painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), 2), colour);
    painter.fillRect(QRect(outer.left(), outer.bottom() - 1, outer.width(), 2), colour);
    painter.fillRect(QRect(outer.left(), outer.top(), 2, outer.height()), colour);
    painter.fillRect(QRect(outer.right() - 1, outer.top(), 2, outer.height()), colour);
}

void TFerrovane::PlaceControls()
{
    // A window manager keeps the window at its minimum size or above; without one (a bare X
    // server) a resize by another program may go below it, and the controls would overlap: the
    // window then grows back.
    if (width() < minimumWidth() || height() < minimumHeight()) {
        QTimer::singleShot(0, this, [this] { resize(size().expandedTo(minimumSize())); });
    }
    const int w = width();
    const int h = height();
    box->setGeometry(ToQRect(PlaceAnchored(WorkAreaStartRect, WorkAreaAnchors, w, h)));
    if (FNotice != nullptr) {
        FNotice->FollowArea();
    }
    for (const TControlRow& row : ControlTable()) {
        Button(row.Id)->setGeometry(ToQRect(PlaceAnchored(row.StartRect, row.Anchors, w, h)));
    }
    const TLayoutRect label{TimingLabelX, TimingLabelY, Label1->width(), Label1->height()};
    Label1->setGeometry(ToQRect(PlaceAnchored(label, TimingLabelAnchors, w, h)));
    // A hidden window's children get their resize events only when shown; the render thread must
    // see the work area's size at once.
    box->NoteSize();
    if (FModel) {
        FModel->WorkAreaResized(box->ShownWidth(), box->ShownHeight());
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
        if (item.Kind == TMenuItem::TKind::About) {
            // The File, Edit and View submenus go with About after the presets.
            FSceneFiles = new TSceneFileMenus(*this, FModel);
            FPresetMenu->addMenu(FSceneFiles->FileMenu());
            FPresetMenu->addMenu(FSceneFiles->EditMenu());
            FViewMenu = BuildViewMenu();
            FPresetMenu->addMenu(FViewMenu);
        }
        QAction* action = FPresetMenu->addAction(QCoreApplication::translate(PresetMenuContext, item.Caption.c_str()));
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

QMenu* TFerrovane::BuildViewMenu()
{
    auto* menu = new QMenu(QCoreApplication::translate(ViewMenuContext, "&View"), this);
    menu->setObjectName(QStringLiteral("ViewMenu"));
    const std::vector<TViewMenuItem>& items = TWindowModel::ViewMenu();
    for (size_t i = 0; i < items.size(); ++i) {
        const TViewMenuItem& item = items[i];
        QAction* action = nullptr;
        if (item.Action == TViewAction::None) {
            action = menu->addSeparator();
        } else {
            action = menu->addAction(QCoreApplication::translate(ViewMenuContext, item.Caption.c_str()));
            action->setCheckable(item.Checkable);
            if (item.ShortcutShownOnly) {
                // A control's key, answered by the model: shown in the menu's key column only.
                action->setText(action->text() + QLatin1Char('\t') + NativeShortcutText(item.Shortcut.c_str()));
            } else if (!item.Shortcut.empty()) {
                QList<QKeySequence> keys{QKeySequence(QString::fromStdString(item.Shortcut))};
                // Plus shares its key with "=" on many layouts: Ctrl+= zooms in as well, without
                // Shift.
                if (item.Action == TViewAction::ZoomIn) {
                    keys.append(QKeySequence(QStringLiteral("Ctrl+=")));
                }
                action->setShortcuts(keys);
                // The shortcuts work while the menu is closed.
                action->setShortcutContext(Qt::WindowShortcut);
                addAction(action);
            }
            const int index = static_cast<int>(i);
            // triggered() also toggles a checkable action; ShowViewMenuStates puts the tick back
            // where the model says.
            connect(action, &QAction::triggered, this, [this, index] {
                FModel->ChooseViewMenuItem(index);
                ShowViewMenuStates();
            });
        }
        action->setObjectName(QString::fromStdString(item.Name));
        FViewActions.push_back(action);
    }
    return menu;
}

void TFerrovane::ShowViewMenuStates()
{
    for (size_t i = 0; i < FViewActions.size(); ++i) {
        const int index = static_cast<int>(i);
        QAction* action = FViewActions[i];
        if (action->isSeparator()) {
            continue;
        }
        if (action->isCheckable()) {
            action->setChecked(FModel->ViewMenuItemChecked(index));
        }
        action->setEnabled(FModel->ViewMenuItemEnabled(index));
    }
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
    // The View menu ticks the teaching aids' toggles as their buttons show them.
    ShowViewMenuStates();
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
    QMessageBox box(QMessageBox::Question, QStringLiteral("Ferrovane"),
                    QCoreApplication::translate(WindowModelContext, question.c_str()),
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

void TFerrovane::ShowZoom()
{
    box->SetZoom(FModel->Zoom());
    ShowViewMenuStates();
    UserSettings().setValue(ZoomKey, FModel->Zoom().Percent());
    WakeLoop();
}

void TFerrovane::ShowNotice(const std::string& text)
{
    FNotice->ShowNotice(QCoreApplication::translate("TWindowModel", text.c_str()));
}

void TFerrovane::ShowSceneSummary(const TSceneSummary& summary)
{
    const std::string words = DescribeScene(summary, [](TScenePhrase phrase) {
        return QCoreApplication::translate("SceneSummary", EnglishScenePhrase(phrase)).toStdString();
    });
    box->SetSceneDescription(QString::fromStdString(words));
}

void TFerrovane::ShowWorking(bool working) { FBusy->SetWorking(working); }

void TFerrovane::DescribeForScreenReaders()
{
    for (const TControlRow& row : ControlTable()) {
        TSpeedButton* button = Button(row.Id);
        button->setAccessibleName(TableText(row.AccessibleName));
        button->setAccessibleDescription(TableText(row.AccessibleDescription));
    }
    box->setAccessibleName(QCoreApplication::translate("SceneSummary", BenchAccessibleName()));
    ShowSceneSummary(FModel->SceneSummary());
}

THelpWindow* TFerrovane::HelpWindow() const { return FHelp.data(); }

void TFerrovane::ShowHelp()
{
    if (FHelp.isNull()) {
        // The buttons as they are shown, with their names, keys and tooltips in the user's language.
        QList<THelpLine> buttons;
        for (const TControlRow& row : ControlTable()) {
            buttons.append(THelpLine{Button(row.Id)->accessibleName(), NativeKeys(row.Shortcut),
                                     TableText(row.ToolTip)});
        }
        QList<THelpLine> menuKeys;
        for (const QAction* action : std::as_const(FViewActions)) {
            if (!action->isSeparator() && !action->shortcut().isEmpty()) {
                QString name = action->text();
                name.remove(QLatin1Char('&'));
                menuKeys.append(THelpLine{QString(), action->shortcut().toString(QKeySequence::NativeText), name});
            }
        }
        FHelp = new THelpWindow(this, HelpHtml(buttons, menuKeys));
        // Beside the main window where there is room, so that both can be seen at once.
        FHelp->move(frameGeometry().topRight() + QPoint(8, 0));
    }
    FHelp->show();
    FHelp->raise();
    FHelp->activateWindow();
}

void TFerrovane::ShowFullScreen(bool fullScreen)
{
    if (fullScreen) {
        showFullScreen();
    } else {
        showNormal();
    }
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

void TFerrovane::showEvent(QShowEvent* event)
{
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
    // A screen of another device pixel ratio gives the work area another size in device pixels.
    const int shownWidth = box->ShownWidth();
    const int shownHeight = box->ShownHeight();
    box->NoteSize();
    if (box->ShownWidth() != shownWidth || box->ShownHeight() != shownHeight) {
        FModel->WorkAreaResized(box->ShownWidth(), box->ShownHeight());
        FPlatform->WakeLoop();
    }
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

void TFerrovane::ShowUndoState()
{
    if (FSceneFiles != nullptr) {
        FSceneFiles->ShowUndoState();
    }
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
    FBusy->SetWorking(false);
}
