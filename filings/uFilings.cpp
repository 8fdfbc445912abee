/*
 * Runs the window in which a statement to a court is put together from demands and its one duty is
 * computed. Court and payer decide the catalog list, the search narrows it, and adding an entry
 * makes a row kept both in FRows and in the layout, in the same order. A change to a row, the
 * court, the payer or the relief ends in Recalculate, which builds the request afresh from the
 * rows and passes the result to ShowStatement. FComputed then decides whether copying, printing,
 * the PDF and the payment sum have anything to work with; the sheet takes its figures from the
 * labels as shown. Set-up fills the controls, then reads the settings, and only then lets changes
 * be written back.
 */
#include "filings/uFilings.h"
#include "ui_uFilings.h"

#include "wording/ExplanationText.h"
#include "wording/FilingExplanation.h"
#include "wording/PaymentPurpose.h"
#include "filings/FilingsSettings.h"
#include "filings/FixedLinesBox.h"
#include "filings/RefundPanel.h"
#include "filings/StatementRow.h"
#include "controls/SaveFileDialog.h"
#include "controls/ValueLabel.h"
#include "controls/ErrorBox.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// What a screen reader says before the figures of the sum and the total line.
const QString SumCaption = QStringLiteral("К уплате");
const QString Roubles = QStringLiteral("руб.");
const QString TotalCaption = QStringLiteral("Как рассчитана сумма");

// Holds an item's index in FCatalog, not the entry itself, so list items are good only for the
// catalog they were made from.
constexpr int CatalogRole = Qt::UserRole;
// Used when the settings give no valid size, and cut down to the screen first.
const QSize DefaultSize(1000, 660);

// The kind of court; a magistrate is named by the court's name, when the person gives it.
const QString CourtWords[] = {QStringLiteral("суд общей юрисдикции"),
                              QStringLiteral("арбитражный суд")};
// Index 0 is the person and 1 the organisation, as Sheet() picks them; the court words above
// follow the same 0 and 1 order.
const QString PayerWords[] = {QStringLiteral("физическое лицо"), QStringLiteral("организация")};

// Lower-case, as the calculation sheet takes them; FillReliefs raises the first letter for the
// combo box.
QString ReliefWords(TReliefKind relief)
{
    switch (relief) {
    case TReliefKind::None: return QStringLiteral("нет");
    case TReliefKind::Consumer: return QStringLiteral("иск о защите прав потребителей");
    case TReliefKind::Disabled: return QStringLiteral("истец — инвалид I или II группы");
    }
    // Reached only by a value outside the cases above. FillReliefs takes the first letter of the
    // words with at(0), so a kind added to its loop needs words here too.
    return {};
}

// The key's words differ by platform (Ctrl+P, ⌘P), so the tooltip is written here.
void GiveShortcut(QPushButton *button, const QKeySequence &keys, const QString &what)
{
    button->setToolTip(what + QStringLiteral(" (") + keys.toString(QKeySequence::NativeText) + QLatin1Char(')'));
    // The window is the parent, so the key works wherever the focus is in it. The button must
    // already sit in its window, which is why this is called after setupUi.
    auto *shortcut = new QShortcut(keys, button->window());
    // Goes through click(), so the key and the mouse share one handler and one enabled state, the
    // one Recalculate and ShowStatement set.
    QObject::connect(shortcut, &QShortcut::activated, button, Guarded(button, [button] {
                         if (button->isEnabled())
                             button->click();
                     }));
}

} // namespace

TfrmFilings::TfrmFilings(QWidget *AOwner) : QDialog(AOwner), ui(std::make_unique<Ui::TfrmFilings>())
{
    // Replaces the dialog's default flags to get the minimise and maximise buttons. Changing flags
    // hides a window that is already on screen, so this belongs before the first show.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    // The owner is the main window, whose style sheet is its style book.
    setStyleSheet(AOwner ? AOwner->styleSheet() : QString());

    // Runs when the PDF is asked for, so it reads the sum shown then. Group spaces, plain and
    // non-breaking, are taken out: a label of "12 500" gives a detail that starts with "12500
    // руб.".
    ChoosePdfFile = [this] {
        // Named by the sum and the day, so that the next statement's file is not the last one's.
        const QString detail = ui->lblSum->text().remove(QChar(0x00A0)).remove(QLatin1Char(' ')) + QStringLiteral(" руб., ")
                               + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        return AskSaveFileName(this, QStringLiteral("Сохранить расчёт в PDF"), QStringLiteral("Расчёт госпошлины"), detail,
                               QStringLiteral("pdf"), QStringLiteral("PDF (*.pdf)"));
    };

    // Single-shot, and started again by each resize: a drag lasting two seconds leads to one
    // write, half a second after its last step.
    FSizeTimer = new QTimer(this);
    FSizeTimer->setSingleShot(true);
    FSizeTimer->setInterval(500);
    connect(FSizeTimer, &QTimer::timeout, this, Guarded(this, &TfrmFilings::FlushSize));

    // The order matters: ReadSettings sets indexes in combo boxes filled by BuildControls, and the
    // signals this sends must find FWriteSettings still false, or the values just read would be
    // written straight back.
    BuildControls();
    ReadSettings();
    FWriteSettings = true;
}

// Defined here because the header only forward-declares Ui::TfrmFilings, and unique_ptr needs the
// complete type to delete it.
TfrmFilings::~TfrmFilings() = default;

void TfrmFilings::BuildControls()
{
    // resources/uFilings.ui lays the window out; here is what a layout file cannot say.
    ui->setupUi(this);
    // Each choice beside the kind it stands for: a layout file's items carry no value.
    ui->cmbCourt->addItem(QStringLiteral("Общей юрисдикции, мировой судья"), int(TCourtKind::General));
    ui->cmbCourt->addItem(QStringLiteral("Арбитражный"), int(TCourtKind::Arbitration));
    ui->cmbPayer->addItem(QStringLiteral("Физическое лицо, ИП"), int(TPayerKind::Individual));
    ui->cmbPayer->addItem(QStringLiteral("Организация"), int(TPayerKind::Organisation));

    // A font of pixels, as the main window's; a layout file knows points only.
    QFont big = ui->lblSumCaption->font();
    big.setPixelSize(18);
    big.setBold(true);
    ui->lblSumCaption->setFont(big);
    ui->lblSum->setFont(big);
    ui->lblSumBox->Hold(ui->lblSum, 1);
    // Shows the layout file's own text again, so that the caption and the unit go with the label
    // before anything is computed.
    ShowLabelValue(ui->lblSum, SumCaption, ui->lblSum->text(), Roubles);
    ui->lblTotalBox->Hold(ui->lblTotal, TotalLines);

    GiveShortcut(ui->btnCopy, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
                 QStringLiteral("Скопировать предложение о пошлине для текста иска"));
    // The payment window's own key, as the main window's «Оплатить…» names it.
    GiveShortcut(ui->btnPay, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P),
                 QStringLiteral("Оплатить: реквизиты суда, QR-код для банковского приложения, квитанция"));
    GiveShortcut(ui->btnPrint, QKeySequence::Print, QStringLiteral("Напечатать лист расчёта"));
    GiveShortcut(ui->btnPdf, QKeySequence::Save, QStringLiteral("Сохранить лист расчёта в PDF"));
    // Ctrl+F, as on the main window, goes back to the search.
    auto *find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, Guarded(this, [this] {
                ui->edtSearch->setFocus(Qt::ShortcutFocusReason);
                ui->edtSearch->selectAll();
            }));
    // Lets eventFilter pass the arrow and page keys on to the list while the focus stays in the
    // search.
    ui->edtSearch->installEventFilter(this);

    // Connected after the items are added: the first item put into an empty combo box changes its
    // index from -1 to 0, which would otherwise run CourtChanged in the middle of set-up.
    connect(ui->cmbCourt, &QComboBox::currentIndexChanged, this, Guarded(this, &TfrmFilings::CourtChanged));
    connect(ui->cmbPayer, &QComboBox::currentIndexChanged, this, Guarded(this, &TfrmFilings::PayerChanged));
    // The sheet's court, parties and case: written when a field is left, not on every key.
    for (QLineEdit *edit : {ui->edtSheetCourt, ui->edtSheetParties, ui->edtSheetCase})
        connect(edit, &QLineEdit::editingFinished, this, Guarded(this, &TfrmFilings::WriteSheetDetails));
    // Relief changes the duty but not the catalog, so recalculating is enough.
    connect(ui->cmbRelief, &QComboBox::currentIndexChanged, this, Guarded(this, &TfrmFilings::Recalculate));
    connect(ui->edtSearch, &QLineEdit::textChanged, this, Guarded(this, &TfrmFilings::Filter));
    connect(ui->edtSearch, &QLineEdit::returnPressed, this, Guarded(this, &TfrmFilings::AddHighlighted));
    connect(ui->lstFilings, &QListWidget::itemActivated, this, Guarded(this, &TfrmFilings::AddHighlighted));
    connect(ui->lstFilings, &QListWidget::currentItemChanged, this, Guarded(this, &TfrmFilings::HighlightChanged));
    connect(ui->btnAdd, &QPushButton::clicked, this, Guarded(this, &TfrmFilings::AddHighlighted));
    connect(ui->btnCopy, &QPushButton::clicked, this, Guarded(this, &TfrmFilings::btnCopyClick));
    // Passed on as the window's own signal: paying and the batch are left to whoever is connected,
    // and nothing is opened from here.
    connect(ui->btnPay, &QPushButton::clicked, this, Guarded(this, &TfrmFilings::PayRequested));
    connect(ui->btnBatch, &QPushButton::clicked, this, Guarded(this, &TfrmFilings::BatchRequested));
    connect(ui->btnPrint, &QPushButton::clicked, this, Guarded(this, &TfrmFilings::btnPrintClick));
    connect(ui->btnPdf, &QPushButton::clicked, this, Guarded(this, &TfrmFilings::btnPdfClick));
}

void TfrmFilings::ReadSettings()
{
    TFilingsWindowSettings settings;
    const QSize minimum = minimumSize();
    QSize maximum(4096, 4096);
    // The upper bound is never below the minimum: if the screen left 700 pixels of height and the
    // minimum were 720, the maximum would be 720. Without a screen the 4096 square stands.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        maximum = screen->availableGeometry().size().expandedTo(minimum);
    try {
        // If this throws, the assignment has not happened and settings keeps its defaults, which
        // the lines below then use as they would values from the file.
        settings = FilingsSettings::Read(minimum, maximum);
    } catch (...) {
        // An unreadable settings file: the window works on the defaults and
        // says so once it is on screen, in front of it.
        FSettingsError = std::current_exception();
    }
    // These indexes rely on the order in which BuildControls added the items: the general court
    // and the person first.
    ui->cmbCourt->setCurrentIndex(settings.Court == TCourtKind::Arbitration ? 1 : 0);
    ui->cmbPayer->setCurrentIndex(settings.Organisation ? 1 : 0);
    ui->edtSheetCourt->setText(settings.SheetCourt);
    ui->edtSheetParties->setText(settings.SheetParties);
    ui->edtSheetCase->setText(settings.SheetCase);
    // Remembered as already written, so leaving a sheet field untouched writes nothing.
    FWrittenSheet = settings;
    ui->lblPayerHint->setVisible(Payer() == TPayerKind::Individual);
    // Called outright because setting index 0 where it already is 0 sends no signal, and the
    // reliefs and the list would stay empty. The payer hint above is set by hand for the same
    // reason.
    CourtChanged();
    // With 640 pixels of usable height, and a minimum below that, the default of 1000 by 660
    // becomes 1000 by 640.
    resize(settings.Size.isValid() ? settings.Size : DefaultSize.boundedTo(maximum));
}

TCourtKind TfrmFilings::Court() const
{
    return TCourtKind(ui->cmbCourt->currentData().toInt());
}

TPayerKind TfrmFilings::Payer() const
{
    return TPayerKind(ui->cmbPayer->currentData().toInt());
}

// The combo box is empty when FillReliefs first asks, and its index is then -1; that counts as no
// relief rather than reading a value from an item that is not there.
TReliefKind TfrmFilings::Relief() const
{
    return ui->cmbRelief->currentIndex() < 0 ? TReliefKind::None : TReliefKind(ui->cmbRelief->currentData().toInt());
}

// Sorts the rows three ways: a filing that is the very same object for the new court keeps its
// row, one with the same id but another object gets a new row in its place, and one the court
// lacks is taken out and named in the note.
void TfrmFilings::CourtChanged()
{
    const TCourtKind court = Court();
    // The demands the other court also has stay, with what was typed in them.
    QStringList dropped;
    // FRows is emptied and filled again in the old order, so it still matches the order on screen;
    // AddFiling appends to it as well.
    const QList<TStatementRow *> old = std::exchange(FRows, {});
    for (TStatementRow *row : old) {
        const TFiling *same = FindFiling(court, row->Filing().Id);
        // Compares addresses, not contents: equal ids may stand for different filings in the two
        // courts.
        if (same == &row->Filing()) {
            FRows << row;
            continue;
        }
        if (same)
            AddFiling(*same, row->AmountField()->text(), ui->lytStatement->indexOf(row));
        else
            dropped << FilingTitle(row->Filing());
        // Hidden at once because deletion waits for the event loop; otherwise the old row would
        // show beside its replacement for a moment.
        row->hide();
        row->deleteLater();
    }
    // With nothing dropped this also clears the note left by an earlier change or a saved PDF.
    ui->lblNote->setText(dropped.isEmpty() ? QString()
                                       : QStringLiteral("В этом суде нет и поэтому убраны: ") + dropped.join(QStringLiteral("; ")));
    // Has to come before Recalculate, which reads the relief: one chosen for the old court may not
    // exist in the new one.
    FillReliefs();
    FillList();
    Recalculate();
    if (FWriteSettings)
        FilingsSettings::WriteCourt(court);
}

void TfrmFilings::PayerChanged()
{
    // An entrepreneur pays as a person: said where the person is the payer.
    ui->lblPayerHint->setVisible(Payer() == TPayerKind::Individual);
    // The catalog depends on the payer as well as the court. The reliefs depend on the court alone
    // and are left as they are.
    FillList();
    Recalculate();
    if (FWriteSettings)
        FilingsSettings::WritePayer(Payer() == TPayerKind::Organisation);
}

// Offers the reliefs that have a rule for the current court and keeps the chosen one if it is
// still offered.
void TfrmFilings::FillReliefs()
{
    const TReliefKind was = Relief();
    // Clearing and refilling would otherwise start a recalculation at each change of index, with
    // the list half made. Both ends of the change are covered by the caller's own Recalculate.
    const QSignalBlocker quiet(ui->cmbRelief);
    ui->cmbRelief->clear();
    for (const TReliefKind relief : {TReliefKind::None, TReliefKind::Consumer, TReliefKind::Disabled})
        if (relief == TReliefKind::None || ReliefRuleFor(relief, Court()))
            ui->cmbRelief->addItem(ReliefWords(relief).replace(0, 1, ReliefWords(relief).at(0).toUpper()), int(relief));
    const int index = ui->cmbRelief->findData(int(was));
    // No relief is added first in every case, so index 0 is always there to fall back on.
    ui->cmbRelief->setCurrentIndex(index < 0 ? 0 : index);
}

void TfrmFilings::FillList()
{
    FCatalog = CatalogOf(Court(), Payer());
    // Old items hold indexes into the catalog just replaced. Were HighlightChanged to run while
    // they are cleared, it could look up the wrong entry or one past the end.
    const QSignalBlocker quiet(ui->lstFilings);
    ui->lstFilings->clear();
    for (std::size_t i = 0; i < FCatalog.size(); ++i) {
        const TCatalogEntry &entry = FCatalog[i];
        auto *item = new QListWidgetItem(entry.Title + QStringLiteral("\n") + entry.Provision + QStringLiteral(" — ")
                                             + entry.Figure,
                                         ui->lstFilings);
        item->setData(CatalogRole, int(i));
        item->setData(Qt::AccessibleTextRole, entry.Title + QStringLiteral(", ") + entry.Provision + QStringLiteral(", ")
                                                  + entry.Figure);
        // Grey entries can still be highlighted, which is how their provision and figure get into
        // the note; HighlightChanged and AddHighlighted both refuse to add them.
        if (!entry.CanAdd)
            item->setForeground(QColor(0x80, 0x80, 0x80));
    }
    Filter();
}

// Hides items instead of removing them, so a new search needs no new catalog. With no match the
// current item becomes null.
void TfrmFilings::Filter()
{
    const TFilingQuery query = ParseFilingQuery(ui->edtSearch->text());
    QListWidgetItem *first = nullptr;
    for (int row = 0; row < ui->lstFilings->count(); ++row) {
        QListWidgetItem *item = ui->lstFilings->item(row);
        const bool match = FilingMatches(FCatalog[std::size_t(item->data(CatalogRole).toInt())].Search, query);
        item->setHidden(!match);
        if (match && !first)
            first = item;
    }
    // The first match is the one Enter adds.
    ui->lstFilings->setCurrentItem(first);
    if (first)
        ui->lstFilings->scrollToItem(first);
    // Called outright because setCurrentItem may send nothing: the first match may already be
    // current, and during FillList the list's signals are still blocked.
    HighlightChanged();
}

// A hidden current item counts as none. The note then says that nothing was found, but only if
// something was typed: an empty search with an empty list says nothing.
void TfrmFilings::HighlightChanged()
{
    QListWidgetItem *item = ui->lstFilings->currentItem();
    const TCatalogEntry *entry =
        item && !item->isHidden() ? &FCatalog[std::size_t(item->data(CatalogRole).toInt())] : nullptr;
    ui->btnAdd->setEnabled(entry && entry->CanAdd);
    if (!entry)
        ui->lblListNote->setText(ui->edtSearch->text().isEmpty() ? QString() : QStringLiteral("Ничего не найдено."));
    else if (!entry->CanAdd)
        ui->lblListNote->setText(entry->Provision + QStringLiteral(": ") + entry->Figure + QStringLiteral("; в заявление не добавляется."));
    else
        ui->lblListNote->clear();
}

// Reached from Enter in the search, from activating a list item and from the button, so it checks
// the entry itself instead of relying on the button being disabled.
void TfrmFilings::AddHighlighted()
{
    QListWidgetItem *item = ui->lstFilings->currentItem();
    if (!item || item->isHidden())
        return;
    const TCatalogEntry &entry = FCatalog[std::size_t(item->data(CatalogRole).toInt())];
    if (!entry.CanAdd)
        return;
    // The entry's filing is dereferenced only past the CanAdd check above.
    TStatementRow *row = AddFiling(*entry.Filing);
    Recalculate();
    QWidget *input = row->FirstInput();
    ui->scbStatement->ensureWidgetVisible(row);
    // FirstInput gives the row itself when the demand needs nothing typed. The focus then returns
    // to the search with its text selected, so the next filing's name replaces it.
    if (input == row) {
        ui->edtSearch->setFocus(Qt::OtherFocusReason);
        ui->edtSearch->selectAll();
    } else {
        input->setFocus(Qt::OtherFocusReason);
    }
}

TStatementRow *TfrmFilings::AddFiling(const TFiling &filing, const QString &amount, int position)
{
    // The amount is set before Changed is connected, so it starts no recalculation. CourtChanged
    // needs that, as FRows is only partly rebuilt while it calls this; each caller recalculates
    // once it is done.
    auto *row = new TStatementRow(filing, Court(), ui->scbStatement->widget());
    row->AmountField()->setText(amount);
    // By default after the last row, before the stretch that keeps the rows at the top.
    ui->lytStatement->insertWidget(position < 0 ? ui->lytStatement->count() - 1 : position, row);
    // Shown now, not on the next pass of the event loop, so that it can take the focus at once.
    row->show();
    FRows << row;
    connect(row, &TStatementRow::Changed, this, Guarded(this, &TfrmFilings::Recalculate));
    connect(row, &TStatementRow::RemoveRequested, this, Guarded(this, &TfrmFilings::RemoveRow));
    // The row asks, but the signal sent on carries only its amount field, the place for the
    // computed price.
    connect(row, &TStatementRow::PriceRequested, this,
            Guarded(this, [this](TStatementRow *which) { Q_EMIT PriceRequested(which->AmountField()); }));
    return row;
}

void TfrmFilings::RemoveRow(TStatementRow *row)
{
    // A row no longer in FRows is ignored, so a second request before the deferred deletion does
    // no harm.
    const qsizetype index = FRows.indexOf(row);
    if (index < 0)
        return;
    // After this the same index means the following row: with the middle one of three removed,
    // FRows[1] is the former third.
    FRows.removeAt(index);
    // The focus goes to the next demand, else the previous one, else the search.
    QWidget *next = index < FRows.size() ? FRows[index] : (index > 0 ? FRows[index - 1] : nullptr);
    if (next)
        next->setFocus(Qt::OtherFocusReason);
    else
        ui->edtSearch->setFocus(Qt::OtherFocusReason);
    row->hide();
    // Deferred because the request comes from the row itself, whose own handler is still running
    // and would return into a deleted object.
    row->deleteLater();
    Recalculate();
}

// Rewords the amount problems for someone typing in a field; the other problems keep the shared
// text, with names in words.
QString TfrmFilings::DemandProblemWords(const TStatementRequest &request, const TStatement &statement,
                                        std::size_t index) const
{
    switch (statement.Demands[index].Problem) {
    case TDemandProblem::AmountMissing:
    case TDemandProblem::AmountEmpty: return QStringLiteral("Укажите сумму требования.");
    case TDemandProblem::AmountBad:
        return QStringLiteral("Сумма не прочитана: нужны цифры и не более одной точки или запятой.");
    default: return DemandProblemText(request, statement, index, TProblemNames::Words);
    }
}

// Rebuilds the whole request each time instead of patching the last one. Demands go in the order
// of FRows, and this is what lets ShowStatement match results to rows by index.
void TfrmFilings::Recalculate()
{
    ui->lblEmpty->setVisible(FRows.isEmpty());
    // No demands is an ordinary state, not a problem: a dash for the sum, no total line and
    // nothing to copy, pay or print.
    if (FRows.isEmpty()) {
        FComputed = false;
        FSentence.clear();
        ShowLabelValue(ui->lblSum, SumCaption, QStringLiteral("—"), Roubles);
        ShowLabelText(ui->lblTotal, TotalCaption, QString());
        ui->lblTotalBox->setVisible(false);
        ui->btnCopy->setEnabled(false);
        ui->btnPay->setEnabled(false);
        ui->btnPrint->setEnabled(false);
        ui->btnPdf->setEnabled(false);
        return;
    }
    TStatementRequest request;
    request.Court = Court();
    request.Payer = Payer();
    request.Relief = Relief();
    request.Demands.reserve(std::size_t(FRows.size()));
    for (const TStatementRow *row : std::as_const(FRows))
        request.Demands.push_back(row->Demand());
    ShowStatement(request, ComputeStatement(request));
}

// Fills the rows, the sum, the total line and the buttons from one result. It needs FRows
// unchanged since the request was built, as demand i is shown on row i.
void TfrmFilings::ShowStatement(const TStatementRequest &request, const TStatement &statement)
{
    TStatementBlock block = DescribeStatement(request, statement);
    // The window names filings and relief by their words, never by the console's ids.
    if (!block.Computed)
        block.Problem = StatementProblemText(request, statement, TProblemNames::Words);
    FComputed = block.Computed;
    FSentence = block.Sentence;
    // Here the statement is either computed or held back by something other than a single demand,
    // so the rows are treated alike and ShowDuties shows dashes if there is no sum.
    if (statement.Problem != TStatementProblem::Demand) {
        ShowDuties(statement, block, FRows);
    } else {
        // A demand not yet complete keeps the sum from being computed, not the
        // duties of the others: those are computed as a statement of their own.
        TStatementRequest complete = request;
        // The shorter statement numbers its demands anew: with rows 0 and 2 complete and row 1
        // not, they become 0 and 1. completeRows grows in step, so that the indexes still lead to
        // the right rows.
        complete.Demands.clear();
        QList<TStatementRow *> completeRows;
        for (std::size_t i = 0; i < statement.Demands.size(); ++i) {
            TStatementRow *row = FRows[qsizetype(i)];
            if (statement.Demands[i].Problem != TDemandProblem::None) {
                row->ShowDuty(QStringLiteral("—"), DemandProblemWords(request, statement, i), true);
            } else {
                complete.Demands.push_back(request.Demands[i]);
                completeRows.push_back(row);
            }
        }
        // This partial result reaches the rows only. FComputed stays false and the sum stays a
        // dash, so a duty without the unfinished demand cannot be copied or paid as the whole.
        if (!completeRows.isEmpty()) {
            const TStatement part = ComputeStatement(complete);
            ShowDuties(part, DescribeStatement(complete, part), completeRows);
        }
    }
    if (FComputed) {
        ShowLabelValue(ui->lblSum, SumCaption, block.Sum, Roubles);
        ShowLabelText(ui->lblTotal, TotalCaption, block.Total);
        ui->lblTotalBox->setVisible(!block.Total.isEmpty());
    } else {
        ShowLabelValue(ui->lblSum, SumCaption, QStringLiteral("—"), Roubles);
        // FirstProblem counts from 0 and the person from 1: a fault in the second demand has index
        // 1 and is shown as № 2.
        ShowLabelText(ui->lblTotal, TotalCaption, statement.Problem == TStatementProblem::Demand
                              ? QStringLiteral("Сумма не рассчитана: см. требование № ")
                                    + QString::number(statement.FirstProblem + 1) + QLatin1Char('.')
                              : block.Problem);
        ui->lblTotalBox->setVisible(true);
    }
    ui->btnCopy->setEnabled(FComputed);
    ui->btnPay->setEnabled(FComputed);
    ui->btnPrint->setEnabled(FComputed);
    ui->btnPdf->setEnabled(FComputed);
    // An empty text tells the refund panel that there is no computed sum.
    ui->grpRefund->SetComputedSum(FComputed ? ui->lblSum->text() : QString());
}

// Demands in the property price share one duty, which is shown on the first of them, while the
// others say they are part of the price. With property claims at 0 and 2 and another demand at 1,
// row 0 shows the common duty, row 1 its own, and row 2 "в цене иска".
void TfrmFilings::ShowDuties(const TStatement &statement, const TStatementBlock &block,
                             const QList<TStatementRow *> &rows)
{
    for (std::size_t i = 0; i < statement.Demands.size(); ++i) {
        TStatementRow *row = rows[qsizetype(i)];
        const TDemandDuty &duty = statement.Demands[i];
        // Not marked as a problem of the row: what keeps the whole statement from being computed
        // is said once, in the total line.
        if (!block.Computed)
            row->ShowDuty(QStringLiteral("—"), QString(), false);
        else if (!duty.InPropertyPrice && !block.DemandWarnings[i].isEmpty())
            // What decides the procedure is said under the figure, in the problems' colour.
            row->ShowDuty(ShownDecimal(duty.Exact), block.DemandLines[i] + QLatin1Char('\n') + block.DemandWarnings[i],
                          true);
        else if (!duty.InPropertyPrice)
            row->ShowDuty(ShownDecimal(duty.Exact), block.DemandLines[i], false);
        else if (i == statement.Property.Demands.front())
            row->ShowDuty(ShownDecimal(statement.Property.Exact), block.DemandLines[i], false);
        else
            row->ShowDuty(QStringLiteral("в цене иска"), block.DemandLines[i], false);
    }
}

// Gathers what the window shows at this moment, the sum and the total straight from their labels.
// It does not check FComputed itself; the print and PDF handlers do so before calling it.
TCalculationSheet TfrmFilings::Sheet() const
{
    TCalculationSheet sheet;
    sheet.Date = QDate::currentDate();
    // Tests the kind instead of using the enum as an index, so the words do not depend on the
    // enum's numbering.
    sheet.Court = CourtWords[Court() == TCourtKind::Arbitration ? 1 : 0];
    sheet.Payer = PayerWords[Payer() == TPayerKind::Organisation ? 1 : 0];
    sheet.Relief = ReliefWords(Relief());
    for (const TStatementRow *row : FRows)
        // A civil statement's sheet does not call its claim an administrative one.
        sheet.Demands.push_back({row->DemandWords().replace(QStringLiteral(" (административный иск)"), QString()),
                                 FilingProvisionText(row->Filing()), row->HowText(), row->DutyText()});
    sheet.CourtName = ui->edtSheetCourt->text();
    sheet.Parties = ui->edtSheetParties->text();
    sheet.CaseNumber = ui->edtSheetCase->text();
    // Without this the refund stays unset and the sheet has none.
    if (ui->grpRefund->OnSheet())
        sheet.Refund = TSheetRefund{ui->grpRefund->Stage(), ui->grpRefund->Paid(), ui->grpRefund->Refund(),
                                    ui->grpRefund->How()};
    sheet.Total = ui->lblTotal->text();
    sheet.Sum = ui->lblSum->text();
    // Nothing here ties these two texts to the rates used in the computation, so a change of rates
    // means updating them as well.
    sheet.Edition = QStringLiteral("гл. 25.3 НК РФ в ред. Федерального закона от 08.08.2024 № 259-ФЗ");
    sheet.EditionNote = QStringLiteral("Размеры пошлины этой редакции применяются к заявлениям и жалобам, "
                                       "поданным в суд с 09.09.2024.");
    sheet.PaymentPage = PaymentPage;
    return sheet;
}

// Empty instead of the dash on the label, so that a caller never takes the dash for a sum.
QString TfrmFilings::SumText() const
{
    return FComputed ? ui->lblSum->text() : QString();
}

QString TfrmFilings::PaymentPurpose() const
{
    std::vector<const TFiling *> filings;
    for (const TStatementRow *row : FRows)
        filings.push_back(&row->Filing());
    return FilingsPaymentPurpose(Court(), filings);
}

// Computes the same demands, court and relief once more with the payer switched. Nothing on screen
// changes.
QString TfrmFilings::OtherPayerDuty() const
{
    if (!FComputed)
        return {};
    TStatementRequest request;
    request.Court = Court();
    request.Payer = Payer() == TPayerKind::Organisation ? TPayerKind::Individual : TPayerKind::Organisation;
    request.Relief = Relief();
    for (const TStatementRow *row : FRows)
        request.Demands.push_back(row->Demand());
    const TStatement statement = ComputeStatement(request);
    // The other payer may not be able to file this statement at all; the reason is then returned
    // in place of a sum.
    if (!statement.Computed())
        return QStringLiteral("пошлина не рассчитывается: ")
               + StatementProblemText(request, statement, TProblemNames::Words);
    const TStatementBlock block = DescribeStatement(request, statement);
    // Compared as shown text, so both sums must be formatted the same way, with the same group
    // spaces.
    if (block.Sum == SumText())
        return {};
    QStringList provisions;
    // Keeps what stands before the first colon and space: "А: Б: В" gives "А".
    for (const QString &line : block.Lines)
        provisions << line.section(QStringLiteral(": "), 0, 0);
    return QStringLiteral("пошлина — ") + block.Sum + QStringLiteral(" руб. (") + provisions.join(QStringLiteral("; "))
           + QLatin1Char(')');
}

// The refund's sentence goes on a second line when the refund is put on the sheet.
void TfrmFilings::btnCopyClick()
{
    if (FComputed && !FSentence.isEmpty())
        QGuiApplication::clipboard()->setText(ui->grpRefund->OnSheet() ? FSentence + QLatin1Char('\n') + ui->grpRefund->Sentence()
                                                                        : FSentence);
}

void TfrmFilings::btnPrintClick()
{
    if (!FComputed)
        return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Печать расчёта"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The sheet is built after the dialog is accepted, so cancelling costs nothing.
    PrintSheet(Sheet(), printer);
}

void TfrmFilings::btnPdfClick()
{
    if (!FComputed)
        return;
    // An unset function counts as a cancelled choice, since calling an empty std::function would
    // throw.
    QString fileName = ChoosePdfFile ? ChoosePdfFile() : QString();
    if (fileName.isEmpty())
        return;
    // Any letter case is accepted: "calc.PDF" stays as it is, and "calc" becomes "calc.pdf".
    if (!fileName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        fileName += QStringLiteral(".pdf");
    WriteSheetPdf(Sheet(), fileName);
    // Comes after the writing, so if that throws, the note does not claim a saved file.
    ui->lblNote->setText(QStringLiteral("Расчёт сохранён: ") + fileName);
}

void TfrmFilings::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ui->edtSearch->setFocus(Qt::ActiveWindowFocusReason);
    // Put off to the event loop so that the window is on screen before the message. The field is
    // emptied as the error is thrown, so a later showing does not repeat it.
    if (FSettingsError)
        QTimer::singleShot(0, this, [this] {
            RunGuarded(this, [this] { std::rethrow_exception(std::exchange(FSettingsError, nullptr)); });
        });
}

void TfrmFilings::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Written once the size has settled, not on every step of a drag.
    if (FWriteSettings && isVisible())
        FSizeTimer->start();
}

void TfrmFilings::hideEvent(QHideEvent *event)
{
    // Closed (or Escape) before the size settled: written now.
    if (FSizeTimer->isActive()) {
        FSizeTimer->stop();
        // Guarded apart from the write below, so an error with the size does not keep the sheet's
        // fields from being written.
        RunGuarded(this, [this] { FlushSize(); });
    }
    // A field still being typed in when the window closed.
    RunGuarded(this, [this] { WriteSheetDetails(); });
    QDialog::hideEvent(event);
}

// editingFinished also comes when a field is left unchanged, and hideEvent calls this each time,
// so the texts are compared before the file is touched.
void TfrmFilings::WriteSheetDetails()
{
    // Court, payer and size are fillers here: only the three texts are compared and written, and
    // nothing reads the others from FWrittenSheet.
    const TFilingsWindowSettings now{TCourtKind::General, false, QSize(), ui->edtSheetCourt->text(),
                                     ui->edtSheetParties->text(), ui->edtSheetCase->text()};
    if (now.SheetCourt == FWrittenSheet.SheetCourt && now.SheetParties == FWrittenSheet.SheetParties
        && now.SheetCase == FWrittenSheet.SheetCase)
        return;
    FilingsSettings::WriteSheetDetails(now.SheetCourt, now.SheetParties, now.SheetCase);
    // Set only after the write: if that throws, the old texts remain and the next call tries
    // again.
    FWrittenSheet = now;
}

void TfrmFilings::FlushSize()
{
    FilingsSettings::WriteSize(size());
}

// Left, Right, Home, End and ordinary typing are not taken, so the text can still be edited as
// usual.
bool TfrmFilings::eventFilter(QObject *watched, QEvent *event)
{
    // Up and Down in the search move the highlight in the list.
    if (watched == ui->edtSearch && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down || key->key() == Qt::Key_PageUp
            || key->key() == Qt::Key_PageDown) {
            // The list gets a copy, because the original event is still being delivered to the
            // search field. Returning true then keeps that field from handling the key as well.
            QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text());
            QCoreApplication::sendEvent(ui->lstFilings, &copy);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
