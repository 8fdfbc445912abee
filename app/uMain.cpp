#include "app/uMain.h"

#include "ui_uCalc2.h"
#include "ui_uCalc3.h"
#include "ui_uLaw.h"
#include "ui_uMain.h"

#include "amountinput/AmountConversion.h"
#include "amountinput/AmountFilter.h"
#include "amountinput/CommaKey.h"
#include "wording/DutyExplanation.h"
#include "app/PaymentButtons.h"
#include "app/PriceButtons.h"
#include "app/ResultNames.h"
#include "app/ToolkitTranslations.h"
#include "app/ScreenRules.h"
#include "about/AboutOpener.h"
#include "batchwindow/BatchOpener.h"
#include "paywindow/PaymentOpener.h"
#include "controls/ParentBackground.h"
#include "controls/URLLabel.h"
#include "controls/ZelvLeftPanel.h"
#include "fees/FeeCalculatorClass.h"
#include "filings/FilingsOpener.h"
#include "controls/ErrorBox.h"
#include "platform/FloatFormat.h"
#include "controls/ItemIndex.h"
#include "settings/SettingsWriter.h"
#include "settings/ZelvSettings.h"
#include "settingsdialog/SettingsOpener.h"

#include "BuildSettings.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

TfrmMain *frmMain = nullptr;

namespace {

const QString SettingsSection = QStringLiteral("FeeCalculator");
// The sentence a copy button of the current law copies.
constexpr const char *CopyTextProperty = "copyText";
const QString CopyNowTip = QStringLiteral("Скопировать расчёт по ставкам с 09.09.2024:\n");

// The two copy buttons of a screen say which figure each copies, to the eye
// and to a screen reader.
void NameCopyButtons(QPushButton *original, QPushButton *current)
{
    const QString before = QStringLiteral("Скопировать размер госпошлины по ставкам до 09.09.2024");
    original->setToolTip(before);
    original->setAccessibleName(before);
    current->setAccessibleName(QStringLiteral("Скопировать расчёт госпошлины по ставкам с 09.09.2024"));
    current->setToolTip(CopyNowTip.trimmed());
}
const QString LayoutFontFamily = QStringLiteral("Lucida Grande");

int tagOf(const QObject *component)
{
    return component ? component->property("Tag").toInt() : 0;
}

QString readResourceText(const QString &name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Layout sizes are logical pixels; a .ui font only knows points.
void applyPixelFontSizes(const QList<QPointer<QObject>> &components)
{
    for (QObject *component : components) {
        auto *widget = qobject_cast<QWidget *>(component);
        const int pixels = component ? component->property("fontPixelSize").toInt() : 0;
        if (!widget || pixels <= 0)
            continue;
        QFont font = widget->font();
        font.setPixelSize(pixels);
        widget->setFont(font);
    }
}

// What a key or a choice changes: the amount fields and the figures and
// lines computed from them. Each repaints alone, not the panels behind it.
void paintChangingControlsAlone(const QList<QPointer<QObject>> &components)
{
    for (QObject *component : components) {
        auto *widget = qobject_cast<QWidget *>(component);
        if (!widget)
            continue;
        const bool amount = qobject_cast<QLineEdit *>(widget) && tagOf(widget) != 0;
        const bool figure = qobject_cast<QLabel *>(widget) && widget->objectName().startsWith(QLatin1String("lblCalc"));
        if (amount || figure)
            PaintOnParentBackground(widget);
    }
}

} // namespace

void InitApplication(QApplication &app)
{
    QCoreApplication::setApplicationName(QStringLiteral("Расчёт госпошлины"));
    // Before any window: the toolkit's dialogs and menus speak as the window does.
    LoadToolkitTranslations(app);
    // Every window without an icon of its own, the dialogs included, shows the logo.
    QIcon icon;
    for (const int px : {16, 32, 48, 64, 128})
        icon.addPixmap(QPixmap::fromImage(QImage(QStringLiteral(":/images/icon/logo-%1").arg(px), "png")));
    app.setWindowIcon(icon);
    // Ties the windows to the installed desktop entry where the platform asks.
    QGuiApplication::setDesktopFileName(QStringLiteral(GOSPOSHLINA_APP_ID));
    QApplication::setStyle(QStringLiteral("Fusion"));
    // Off macOS neither family exists; a Helvetica-metric face keeps the layout's widths.
    const QStringList fallbacks{QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                QStringLiteral("Nimbus Sans")};
    QFont::insertSubstitutions(QStringLiteral("Helvetica"), fallbacks);
    QFont::insertSubstitutions(LayoutFontFamily, fallbacks);
    // The style's own font: where a control leaves the family to the style.
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(13);
    QApplication::setFont(font);
    ReadDecimalSeparatorFromLocale();
}

TfrmMain::TfrmMain(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::TfrmMain>())
{
    ui->setupUi(this);
    for (QObject *component : findChildren<QObject *>())
        OwnedComponents.append(component);
    PlaceInTabOrder(ui->tbiCalc1);

    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(933, 552);

    // The page control's "no page" state: an empty page of its own.
    NoPage = new QWidget(ui->TabControl);
    ui->TabControl->addWidget(NoPage);

    StyleBook = readResourceText(QStringLiteral(":/style.qss"));
    setStyleSheet(StyleBook);
    applyPixelFontSizes(OwnedComponents);
    paintChangingControlsAlone(OwnedComponents);
    ConnectNotifications(OwnedComponents);
    ConnectCopyNow(ui->btnCalc1CopyNow);
    NameCopyButtons(ui->Button1, ui->btnCalc1CopyNow);
    connect(ui->btnAbout, &QPushButton::clicked, this, Guarded(this, &TfrmMain::btnAboutClick));
    connect(ui->btnSettings, &QPushButton::clicked, this, Guarded(this, &TfrmMain::btnSettingsClick));

    FormCreate();
    NameResultLabels(ui->tbiCalc1);
    // The amount comes first: the window opens with the keyboard in its field.
    ui->edtCalc1Amount->setFocus(Qt::OtherFocusReason);
    // Its button on screen 1 and its shortcut; the window itself is built when first opened.
    AttachFilingsOpener(this, [this](TfrmFilings *filings) {
        ConnectFilingsPayment(this, filings);
        ConnectFilingsPrice(this, filings);
        OnFilingsBatchRequested(filings, [this] { OpenBatchWindow(this); });
    });
    // «Оплатить…» beside the sum and «Рассчитать цену иска…» beside the amount;
    // screens 2 and 3 get theirs when built.
    AttachScreenPaymentButton(this, ui->tbiCalc1);
    AttachScreenPriceButton(this, ui->tbiCalc1);
    // Under the buttons right of screen 1's fields.
    AttachBatchOpener(this, TBatchRequisites{&SavedCourtTitles, &SavedCourtPayee, &RememberedOrganisationPayer});
}

TfrmMain::~TfrmMain()
{
    // Tearing the window down moves the focus, and a field losing it would
    // notify a handler whose window is half gone.
    for (QObject *component : std::as_const(OwnedComponents))
        if (component)
            component->disconnect(this);
    // A write still under way reaches the file before the process can end.
    FlushRememberedAmounts();
}

void TfrmMain::ConnectNotifications(const QList<QPointer<QObject>> &Components)
{
    for (QObject *component : Components) {
        if (tagOf(component) == 0)
            continue;
        if (auto *edit = qobject_cast<QLineEdit *>(component)) {
            MakeCommaEnterPoint(edit);
            const auto changed = Guarded(this, [this, edit] { InputValueChanged(edit); });
            connect(edit, &QLineEdit::textChanged, this, changed);
            connect(edit, &QLineEdit::editingFinished, this, changed);
        } else if (auto *combo = qobject_cast<QComboBox *>(component)) {
            connect(combo, &QComboBox::currentIndexChanged, this, Guarded(this, [this, combo] { InputValueChanged(combo); }));
        } else if (auto *check = qobject_cast<QCheckBox *>(component)) {
            const auto changed = Guarded(this, [this, check] { InputValueChanged(check); });
            connect(check, &QCheckBox::toggled, this, changed);
            connect(check, &QCheckBox::clicked, this, changed);
        } else if (auto *button = qobject_cast<QPushButton *>(component)) {
            connect(button, &QPushButton::clicked, this, Guarded(this, [this, button] { CopyButtonClick(button); }));
        }
    }
}

void TfrmMain::ConnectCopyNow(QPushButton *Button)
{
    connect(Button, &QPushButton::clicked, this, Guarded(this, [this, Button] { CopyNowButtonClick(Button); }));
}

void TfrmMain::BuildPage(QWidget *page)
{
    if (page == ui->tbiCalc2 && !uiCalc2) {
        uiCalc2 = std::make_unique<Ui::TpageCalc2>();
        uiCalc2->setupUi(page);
        AdoptComponents(page);
        ConnectCopyNow(uiCalc2->btnCalc2CopyNow);
        NameCopyButtons(uiCalc2->Button2, uiCalc2->btnCalc2CopyNow);
        NameResultLabels(page);
        AttachScreenPaymentButton(this, page);
        AttachScreenPriceButton(this, page);
        ApplyStoredValues(2);
    } else if (page == ui->tbiCalc3 && !uiCalc3) {
        uiCalc3 = std::make_unique<Ui::TpageCalc3>();
        uiCalc3->setupUi(page);
        AdoptComponents(page);
        ConnectCopyNow(uiCalc3->btnCalc3CopyNow);
        NameCopyButtons(uiCalc3->Button3, uiCalc3->btnCalc3CopyNow);
        NameResultLabels(page);
        AttachScreenPaymentButton(this, page);
        AttachScreenPriceButton(this, page);
        ApplyStoredValues(3);
    } else if (page == ui->tbiCalc4 && !uiLaw) {
        uiLaw = std::make_unique<Ui::TpageLaw>();
        uiLaw->setupUi(page);
        AdoptComponents(page);
        uiLaw->memoLaw->setPlainText(readResourceText(QStringLiteral(":/taxcode.txt")));
        SetupLawURLLabel();
    }
}

// A page's layout components join the window's: the font passes, the
// notifications, the by-name lookup and the Tab order.
void TfrmMain::AdoptComponents(QWidget *page)
{
    QList<QPointer<QObject>> components;
    for (QObject *component : page->findChildren<QObject *>())
        components.append(component);
    // A scroll area polishes its contents as it takes them, before the layout
    // has set all their properties; the style sheet's rules that test those
    // properties apply once the page is complete.
    for (QWidget *w : page->findChildren<QWidget *>())
        if (w->testAttribute(Qt::WA_WState_Polished)) {
            w->style()->unpolish(w);
            w->style()->polish(w);
        }
    OwnedComponents += components;
    applyPixelFontSizes(components);
    paintChangingControlsAlone(components);
    ConnectNotifications(components);
    ApplyStyles(components);
    PlaceInTabOrder(page);
}

// A page's controls follow those of the nearest built page before it, in the
// order its layout gives them, as if every page had been built at once.
void TfrmMain::PlaceInTabOrder(QWidget *page)
{
    QList<QWidget *> stops;
    for (QWidget *w = nextInFocusChain(); w != this; w = w->nextInFocusChain())
        if (w->focusPolicy() != Qt::NoFocus && page->isAncestorOf(w))
            stops.append(w);
    PageTabStops.insert(page, stops);
    QWidget *previous = nullptr;
    for (int i = ui->TabControl->indexOf(page) - 1; i >= 0 && !previous; --i) {
        const QList<QWidget *> before = PageTabStops.value(ui->TabControl->widget(i));
        if (!before.isEmpty())
            previous = before.last();
    }
    for (QWidget *stop : std::as_const(stops)) {
        if (previous)
            setTabOrder(previous, stop);
        previous = stop;
    }
}

void TfrmMain::FormCreate()
{
    WriteSettings = false;
    try {
        Settings = std::make_unique<TZelvSettings>();
    } catch (...) {
        // An unreadable settings file: say so, and run on the defaults.
        ShowCurrentException();
    }
    ui->TabControl->setCurrentWidget(ui->tbiCalc1);
    SetupLeftPanel();
    SetDefaultValues();
    ApplyStyles(OwnedComponents);
}

void TfrmMain::SetupLeftPanel()
{
    auto *panel = new TZelvLeftPanel(ui->pnlLeft);
    // Docked to fill the column above the bottom area and its margins.
    panel->setGeometry(0, 0, ui->pnlLeft->width(), ui->pnlLeftBottom->y() - 10);
    panel->SetEvent([this](int ButtonTag) { LeftPanelButtonClick(ButtonTag); });
    panel->show();
}

void TfrmMain::SetupLawURLLabel()
{
    QWidget *strip = uiLaw->pnlLawBottom;
    auto *link = new TURLLabel(strip);
    const int leftMargin = 10;
    link->setGeometry(leftMargin, 0, strip->width() - leftMargin, strip->height());
    link->setText(QStringLiteral("Посмотреть полную версию НК"));
    link->SetURL(QStringLiteral(GOSPOSHLINA_TAX_SITE));
    link->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    link->show();

    // The memo is an old edition of the chapter: say so at the strip's right end, so that
    // nobody reads it as today's law. Clicks pass through to the link, whose whole strip
    // opens the site; the note is only as wide as its words, clear of the link's text.
    auto *edition = new QLabel(QStringLiteral("Редакция первой половины 2015 г.; ставки с 09.09.2024 — на экранах расчёта"),
                               strip);
    edition->setObjectName(QStringLiteral("lblLawEdition"));
    edition->setAttribute(Qt::WA_TransparentForMouseEvents);
    edition->setStyleSheet(QStringLiteral("color: #666666;"));
    QFont font = edition->font();
    font.setFamilies({LayoutFontFamily});
    font.setPixelSize(11);
    edition->setFont(font);
    edition->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edition->ensurePolished();
    const int rightMargin = 10;
    const int width = edition->fontMetrics().horizontalAdvance(edition->text()) + 2;
    edition->setGeometry(strip->width() - rightMargin - width, 0, width, strip->height());
    edition->show();
}

void TfrmMain::SetDefaultValues()
{
    if (Settings) {
        // Stored indices are narrowed to 16 bits, as the lists take them.
        const auto index = [this](const char *key) {
            return int(int16_t(Settings->ReadInteger(SettingsSection, QString::fromLatin1(key), 0)));
        };
        TStoredValues stored;
        stored.Court = index("DefaultCourt");
        stored.Instance = index("DefaultInstance");
        stored.Payer = index("DefaultDrawee");
        stored.Order = Settings->ReadBool(SettingsSection, QStringLiteral("DefaultOrder"), false);
        StorePrice = Settings->ReadBool(SettingsSection, QStringLiteral("StorePrice"), false);
        if (StorePrice) {
            const auto amount = [this](const char *key) {
                return Settings->ReadString(SettingsSection, QString::fromLatin1(key), QString());
            };
            stored.Amount1 = amount("Amount1");
            stored.Amount21 = amount("Amount21");
            stored.Amount22 = amount("Amount22");
            stored.Amount3 = amount("Amount3");
        }
        StoredValues = stored;
        ApplyStoredValues(1);
    }
    WriteSettings = true;
}

void TfrmMain::ApplyStoredValues(int Screen)
{
    if (!StoredValues)
        return;
    const TStoredValues &stored = *StoredValues;
    // Each change notifies its screen, which recomputes but writes nothing.
    const bool writeSettings = WriteSettings;
    WriteSettings = false;
    switch (Screen) {
    case 1:
        SetItemIndex(ui->cmbCalc1Court, stored.Court);
        SetItemIndex(ui->cmbCalc1Instance, stored.Instance);
        SetItemIndex(ui->cmbCalc1Drawee, stored.Payer);
        ui->chkCalc1Order->setChecked(stored.Order);
        if (StorePrice)
            ui->edtCalc1Amount->setText(stored.Amount1);
        break;
    case 2:
        SetItemIndex(uiCalc2->cmbCalc2Court, stored.Court);
        SetItemIndex(uiCalc2->cmbCalc2Instance, stored.Instance);
        SetItemIndex(uiCalc2->cmbCalc2Drawee, stored.Payer);
        if (StorePrice) {
            uiCalc2->edtCalc2Amount1->setText(stored.Amount21);
            uiCalc2->edtCalc2Amount2->setText(stored.Amount22);
        }
        break;
    case 3:
        if (StorePrice)
            uiCalc3->edtCalc3Amount->setText(stored.Amount3);
        break;
    default:
        break;
    }
    WriteSettings = writeSettings;
}

void TfrmMain::ApplyStyles(const QList<QPointer<QObject>> &Components)
{
    for (QObject *component : Components) {
        if (auto *label = qobject_cast<QLabel *>(component)) {
            QFont font = label->font();
            font.setFamilies({LayoutFontFamily});
            label->setFont(font);
        } else if (auto *combo = qobject_cast<QComboBox *>(component)) {
            for (int i = 0; i < combo->count(); ++i) {
                QFont font;
                font.setFamilies({LayoutFontFamily});
                combo->setItemData(i, font, Qt::FontRole);
            }
        }
    }
}

QObject *TfrmMain::FindComponent(const QString &Name) const
{
    for (QObject *component : OwnedComponents)
        if (component && component->objectName() == Name)
            return component;
    return nullptr;
}

QWidget *TfrmMain::ActivePage() const
{
    QWidget *current = ui->TabControl->currentWidget();
    return current == NoPage ? nullptr : current;
}

// The panel's buttons run it inside RunGuarded, as every control's event does.
void TfrmMain::LeftPanelButtonClick(int ButtonTag)
{
    auto *page = qobject_cast<QWidget *>(FindComponent(QStringLiteral("tbiCalc") + QString::number(ButtonTag)));
    if (page && ui->TabControl->indexOf(page) >= 0) {
        BuildPage(page);
        ui->TabControl->setCurrentWidget(page);
        RecountOpaqueChildren(page);
    }
    else
        ui->TabControl->setCurrentWidget(NoPage);
}

void TfrmMain::InputValueChanged(QObject *Sender)
{
    switch (tagOf(Sender)) {
    case 1: Calculate1(); break;
    case 2: Calculate2(); break;
    case 3: Calculate3(); break;
    default: break;
    }
}

void TfrmMain::MakeRegExFilter(QLineEdit *Edit)
{
    const QString text = Edit->text();
    const TKeptAmount kept = KeepAmount(text, Edit->cursorPosition());
    if (kept.Text == text)
        return;
    // Rewriting the field notifies the handler again, nested; its error, if
    // any, surfaces here so this run stops as well.
    Edit->setText(kept.Text);
    Edit->setCursorPosition(int(kept.Caret));
    RethrowNestedError();
}

double TfrmMain::AmountToFloat(const QString &Text)
{
    return AmountTextToFloat(Text);
}

void TfrmMain::RememberAmounts(std::initializer_list<std::pair<const char *, QLineEdit *>> amounts)
{
    if (!(StorePrice && WriteSettings) || !Settings)
        return;
    if (!AmountWriter) {
        // A failed write is shown in front of this window, as a fault of the
        // key that asked for it would be.
        AmountWriter = std::make_unique<TSettingsWriter>(*Settings, this, [this](std::exception_ptr failure) {
            RunGuarded(this, [&] { std::rethrow_exception(failure); });
        });
    }
    TIniKeyClaim::Values values;
    for (const auto &[key, edit] : amounts)
        values.append({QString::fromLatin1(key), edit->text()});
    AmountWriter->Set(SettingsSection, values);
}

void TfrmMain::FlushRememberedAmounts()
{
    if (AmountWriter)
        AmountWriter->Finish();
}

int TfrmMain::RememberedAmountWrites() const
{
    return AmountWriter ? AmountWriter->Writes() : 0;
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    // While the window is still there to show a failure in front of.
    FlushRememberedAmounts();
    QWidget::closeEvent(event);
}

void TfrmMain::Calculate1()
{
    MakeRegExFilter(ui->edtCalc1Amount);
    const double price = AmountToFloat(ui->edtCalc1Amount->text());
    RememberAmounts({{"Amount1", ui->edtCalc1Amount}});
    const double fee = TFeeCalculator::CalculateFee(
        price, InstanceArgument(ui->cmbCalc1Instance->currentIndex()),
        CourtGeneralArgument(ui->cmbCalc1Court->currentIndex()),
        IsCompanyArgument(ui->cmbCalc1Drawee->currentIndex()), ui->chkCalc1Order->isChecked());
    ui->lblCalc1Fee->setText(FormatFloat2(fee));

    const TDutyChoice choice =
        ChoiceFromIndices(ui->cmbCalc1Court->currentIndex(), ui->cmbCalc1Instance->currentIndex(),
                          ui->cmbCalc1Drawee->currentIndex(), ui->chkCalc1Order->isChecked());
    const QString amount = ui->edtCalc1Amount->text();
    ui->lblCalc1How->setText(DescribeDutyUntil2024(amount, choice));
    const TDutyBlock block = DescribeCurrentDuty(amount, choice);
    ShowCurrentDuty(block, ui->lblCalc1Now, ui->lblCalc1NowHow, ui->btnCalc1CopyNow);
    ui->lblCalc1NowWarning->setText(block.Warning);
    NameResultLabels(ui->tbiCalc1);
}

void TfrmMain::Calculate2()
{
    MakeRegExFilter(uiCalc2->edtCalc2Amount1);
    MakeRegExFilter(uiCalc2->edtCalc2Amount2);
    const double before = AmountToFloat(uiCalc2->edtCalc2Amount1->text());
    const double after = AmountToFloat(uiCalc2->edtCalc2Amount2->text());
    RememberAmounts({{"Amount21", uiCalc2->edtCalc2Amount1}, {"Amount22", uiCalc2->edtCalc2Amount2}});
    const int16_t instance = InstanceArgument(uiCalc2->cmbCalc2Instance->currentIndex());
    const bool courtGeneral = CourtGeneralArgument(uiCalc2->cmbCalc2Court->currentIndex());
    const bool isCompany = IsCompanyArgument(uiCalc2->cmbCalc2Drawee->currentIndex());
    const double feeBefore = TFeeCalculator::CalculateFee(before, instance, courtGeneral, isCompany, false);
    const double feeAfter = TFeeCalculator::CalculateFee(after, instance, courtGeneral, isCompany, false);
    uiCalc2->lblCalc2Fee1->setText(FormatFloat2(feeBefore));
    uiCalc2->lblCalc2Fee2->setText(FormatFloat2(feeAfter));
    const TFeeComparison comparison = CompareFees(feeBefore, feeAfter);
    uiCalc2->lblCalc2Result->setText(comparison.ResultText);
    uiCalc2->lblCalc2Fee->setText(comparison.BareDifference);

    const TDutyChoice choice = ChoiceFromIndices(uiCalc2->cmbCalc2Court->currentIndex(),
                                                 uiCalc2->cmbCalc2Instance->currentIndex(),
                                                 uiCalc2->cmbCalc2Drawee->currentIndex(), false);
    const QString amountBefore = uiCalc2->edtCalc2Amount1->text();
    const QString amountAfter = uiCalc2->edtCalc2Amount2->text();
    uiCalc2->lblCalc2How->setText(DescribeChangeUntil2024(amountBefore, amountAfter, choice));
    const TChangeBlock change = DescribeCurrentChange(amountBefore, amountAfter, choice);
    uiCalc2->lblCalc2Now1->setText(change.Before);
    uiCalc2->lblCalc2Now2->setText(change.After);
    uiCalc2->lblCalc2NowResult->setText(change.Result);
    ShowCurrentDuty({change.Difference, change.How, change.Copy}, uiCalc2->lblCalc2Now, uiCalc2->lblCalc2NowHow,
                    uiCalc2->btnCalc2CopyNow);
    NameResultLabels(ui->tbiCalc2);
}

void TfrmMain::Calculate3()
{
    MakeRegExFilter(uiCalc3->edtCalc3Amount);
    const double price = AmountToFloat(uiCalc3->edtCalc3Amount->text());
    RememberAmounts({{"Amount3", uiCalc3->edtCalc3Amount}});
    const double fee = TFeeCalculator::calculateFeeConsumer(price, 1, false, false);
    uiCalc3->lblCalc3Fee->setText(FormatFloat2(fee));

    const QString amount = uiCalc3->edtCalc3Amount->text();
    uiCalc3->lblCalc3How->setText(DescribeConsumerDutyUntil2024(amount));
    ShowCurrentDuty(DescribeCurrentConsumerDuty(amount), uiCalc3->lblCalc3Now, uiCalc3->lblCalc3NowHow, uiCalc3->btnCalc3CopyNow);
    NameResultLabels(ui->tbiCalc3);
}

void TfrmMain::ShowCurrentDuty(const TDutyBlock &block, QLabel *sum, QLabel *how, QPushButton *copy)
{
    sum->setText(block.Sum);
    how->setText(block.How);
    // The button says on hover which figure it copies, and the sentence; a
    // click copies the sentence as it stands.
    copy->setProperty(CopyTextProperty, block.Copy);
    copy->setToolTip(CopyNowTip + block.Copy);
}

void TfrmMain::CopyButtonClick(QObject *Sender)
{
    const QString name = QStringLiteral("lblCalc") + QString::number(tagOf(Sender)) + QStringLiteral("Fee");
    if (auto *label = qobject_cast<QLabel *>(FindComponent(name)))
        QGuiApplication::clipboard()->setText(label->text());
}

void TfrmMain::CopyNowButtonClick(QObject *Sender)
{
    const QString text = Sender ? Sender->property(CopyTextProperty).toString() : QString();
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void TfrmMain::btnAboutClick()
{
    OpenAboutWindow(this);
}

void TfrmMain::btnSettingsClick()
{
    // An unreadable settings file stops the dialog before it shows.
    OpenSettingsDialog(this);
}
