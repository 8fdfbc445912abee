/*
 * Shows a register's first rows, lets the person choose what its columns and their gaps stand for,
 * runs the batch over the file and saves or exports the outcome. OpenFile puts the file's head in
 * FSource and refills the lists; Plan() reads the lists afresh on each call and feeds Columns(),
 * Problem() and the run. A run is one TBatchRun held in Run: btnRunClick or StartRun creates it,
 * ShowTotals polls it by timer, and its Finished signal leads to RunFinished. The table model is
 * handed pointers to FSource and the run's results, so it goes back to the preview when a run
 * goes. UpdateButtons derives what can be pressed from the present state, so it has to follow a
 * change of file, choice or run.
 */
#include "batchwindow/uBatch.h"

#include "ui_uBatch.h"

#include "batchwindow/BatchRowsModel.h"
#include "controls/ErrorBox.h"
#include "controls/ValueLabel.h"
#include "batch/BatchRow.h"
#include "batchrun/ClaimRow.h"
#include "batch/PurposeTemplate.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QHeaderView>
#include <QLocale>
#include <QMimeData>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <limits>

namespace {

const QSize DefaultSize(1000, 680);
// The first item of a list whose column the file lacks. It carries no value, so leaving it chosen
// counts as no choice.
const QString Choose = QStringLiteral("— выберите —");
const QString CsvFilter = QStringLiteral("CSV (*.csv *.txt *.tsv)");
const QString WorkbookFilter = QStringLiteral("Книга Excel (*.xlsx)");

// A value of a list, and its words.
struct TChoice {
    // UTF-8 bytes, so that the tables can be constexpr; they become QString through fromUtf8 when
    // a list is filled.
    const char *Words;
    int Value;
};
// The enum's value travels as an int in the item's data, and Plan() casts it back to the same
// enum.
constexpr TChoice Courts[] = {{"Общей юрисдикции, мировой судья", int(TCourtKind::General)},
                              {"Арбитражный", int(TCourtKind::Arbitration)}};
constexpr TChoice Payers[] = {{"Физическое лицо, ИП", int(TPayerKind::Individual)},
                              {"Организация", int(TPayerKind::Organisation)}};
// The words for the list and the id that goes into the plan's Filing unchanged.
const char *const Filings[][2] = {{"Заявление о выдаче судебного приказа", "order"}, {"Исковое заявление", "claim"}};

// Groups the digits the Russian way whatever the system's locale: 1234567 becomes 1 234 567.
QString Thousands(long long value)
{
    return QLocale(QLocale::Russian).toString(value);
}

void ShowFigure(QLabel *label, const QString &caption, long long value, const QString &unit = QString())
{
    const QString shown = Thousands(value);
    label->setText(caption + QStringLiteral(": ") + shown + (unit.isEmpty() ? QString() : QLatin1Char(' ') + unit));
    // The timer comes here ten times a second through ShowTotals. A name that has not changed is
    // not set again, so a screen reader is not told of a change that did not happen.
    const QString name = LabelValueName(caption, shown, unit);
    if (label->accessibleName() != name)
        label->setAccessibleName(name);
}

QString Quoted(const QString &name)
{
    return QStringLiteral("«") + name + QStringLiteral("»");
}

// The court's or payer's list: with the file's column, its cells, a value
// standing for the empty ones; without, the value for every row, which the
// person chooses.
template <std::size_t N>
void FillKind(QComboBox *combo, const TBatchSource &source, TBatchColumn column, const TChoice (&values)[N])
{
    // Taken before clear(), which drops the items together with their data.
    const QVariant before = combo->currentData();
    combo->clear();
    const std::size_t at = source.Head.Columns[column];
    const bool present = at != TBatchColumns::None;
    // Item 0 has no data in either wording: ValueOf reads it as nothing chosen, and the plan's
    // field is then left alone.
    combo->addItem(present ? QStringLiteral("из столбца ") + Quoted(source.Name(int(at))) : Choose);
    for (const TChoice &value : values)
        combo->addItem(QString::fromUtf8(value.Words)
                           + (present ? QStringLiteral(" — где ячейка пуста") : QStringLiteral(" — для всех строк")),
                       value.Value);
    // A value chosen for the last file stays for the next one that lacks the column.
    combo->setCurrentIndex(!present && before.isValid() ? qMax(0, combo->findData(before)) : 0);
}

// The money claim's columns the batch will read, by the header's names.
TClaimColumns ClaimColumnsOf(const TBatchSource &source)
{
    std::vector<std::string> names;
    for (const QString &name : source.Head.Names)
        names.push_back(name.toStdString());
    // Asked again at each use rather than kept, so the answer belongs to the file now in FSource.
    return FindClaimColumns(names);
}

// Tells "nothing chosen" from an enum value of 0: toInt() alone would give 0 for both.
std::optional<int> ValueOf(const QComboBox *combo)
{
    const QVariant data = combo->currentData();
    return data.isValid() ? std::optional<int>(data.toInt()) : std::nullopt;
}

} // namespace

// Requisites is in place before the body runs, because BuildControls ends up in ReadCourts, which
// asks it for the saved courts.
TfrmBatch::TfrmBatch(QWidget *AOwner, TBatchRequisites requisites)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmBatch>()), Requisites(std::move(requisites))
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    // The owner is the main window, whose style sheet is its style book.
    setStyleSheet(AOwner ? AOwner->window()->styleSheet() : QString());

    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The three dialogs are replaceable members, and the handlers reach them through these alone.
    // The folder is copied into each lambda, since the local variable is gone by the time a button
    // is pressed.
    ChooseInputFile = [this, folder] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Открыть реестр"), folder,
                                            QStringLiteral("Реестры (*.csv *.txt *.tsv *.xlsx);;") + CsvFilter + QStringLiteral(";;")
                                                + WorkbookFilter + QStringLiteral(";;Все файлы (*)"));
    };
    ChooseOutputFile = [this, folder](const QString &name, const QString &filter) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить результат"), folder + QLatin1Char('/') + name,
                                            filter);
    };
    ChooseFolder = [this, folder] {
        return QFileDialog::getExistingDirectory(this, QStringLiteral("Папка для QR-кодов"), folder);
    };

    BuildControls();
    resize(DefaultSize);
}

TfrmBatch::~TfrmBatch()
{
    // The table outlives the members it shows (it goes with the window's
    // children): it shows nothing from here on. The run's thread ends before
    // the results it writes go.
    Rows->ShowPreview(nullptr, TBatchColumns());
    // After the table has let go: ShowResults had given it a pointer into this run.
    Run.reset();
}

void TfrmBatch::BuildControls()
{
    // resources/uBatch.ui lays the window out; here is what a layout file cannot say.
    ui->setupUi(this);
    // A child of the window, so Qt deletes it; the plain pointer owns nothing.
    Rows = new TBatchRowsModel(this);
    ui->tblRows->setModel(Rows);
    ui->tblRows->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui->tblRows->horizontalHeader()->setStretchLastSection(true);
    // The rows carry their numbers in the file; a header of its own would say them twice.
    ui->tblRows->verticalHeader()->hide();
    ui->tblRows->verticalHeader()->setDefaultSectionSize(ui->tblRows->fontMetrics().height() + 6);
    ui->lblNote->setStyleSheet(QStringLiteral("color: #B00020;"));
    ui->lblNote->hide();

    ProgressTimer = new QTimer(this);
    // Milliseconds. The timer starts with a run and stops in RunFinished, so an idle window does
    // no polling.
    ProgressTimer->setInterval(100);
    connect(ProgressTimer, &QTimer::timeout, this, Guarded(this, &TfrmBatch::ShowTotals));

    // Several of these handlers throw std::runtime_error with words for the person, and an
    // exception must not leave a slot into Qt's event loop; hence they are connected through
    // Guarded. Closing goes straight to reject().
    connect(ui->btnOpen, &QPushButton::clicked, this, Guarded(this, &TfrmBatch::btnOpenClick));
    connect(ui->btnRun, &QPushButton::clicked, this, Guarded(this, &TfrmBatch::btnRunClick));
    connect(ui->btnCancel, &QPushButton::clicked, this, Guarded(this, &TfrmBatch::btnCancelClick));
    connect(ui->btnSave, &QPushButton::clicked, this, Guarded(this, &TfrmBatch::btnSaveClick));
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->chkErrorsOnly, &QCheckBox::toggled, this, Guarded(this, &TfrmBatch::FilterChanged));
    for (QComboBox *combo : {ui->cmbCourt, ui->cmbPayer, ui->cmbAmount, ui->cmbFiling})
        connect(combo, &QComboBox::currentIndexChanged, this, Guarded(this, &TfrmBatch::RolesChanged));
    // Comes before UpdateButtons below, which works on the payment buttons as well.
    BuildPaymentControls();
    ShowTotals();
    UpdateButtons();
}

// The new file is read into a local first: if it is no batch, the former file, its run and its
// table stay as they were, and only the note changes.
bool TfrmBatch::OpenFile(const QString &path)
{
    if (Running())
        return false;
    TBatchSource source = ReadBatchSource(path);
    if (!source.Readable()) {
        ShowNote(QFileInfo(path).fileName() + QStringLiteral(": ") + source.Fault);
        return false;
    }
    // The results belong to the former file, so they go before FSource is replaced. While a run is
    // going this point is not reached.
    Run.reset();
    FSource = std::move(source);
    ShowNote(QString());
    ui->lblFile->setText(QFileInfo(FSource.Path).fileName());
    ui->lblFile->setToolTip(QDir::toNativeSeparators(FSource.Path));
    ui->lblFile->setAccessibleName(QStringLiteral("Файл: ") + QFileInfo(FSource.Path).fileName());
    ui->lblRowsCaption->setText(QStringLiteral("Первые строки файла"));
    // Unticking fires FilterChanged, which does nothing now that Run is empty.
    ui->chkErrorsOnly->setChecked(false);
    // Ends in RolesChanged, which turns the table to the new file's rows and brings the buttons up
    // to date.
    FillRoles();
    ShowTotals();
    return true;
}

void TfrmBatch::FillRoles()
{
    // Clearing and filling a list emits currentIndexChanged again and again. The flag makes
    // RolesChanged ignore those half-filled states, and one call at the end does the work.
    FFilling = true;
    FillKind(ui->cmbCourt, FSource, TBatchColumn::Court, Courts);
    FillKind(ui->cmbPayer, FSource, TBatchColumn::Payer, Payers);
    // The amount: the column the names give, or any column the person points at.
    const std::size_t amount = FSource.Head.Columns[TBatchColumn::Amount];
    // An item's data is the column's name, not its index, because the plan names the amount's
    // column by name; the first item's empty name means no amount column.
    ui->cmbAmount->clear();
    ui->cmbAmount->addItem(QStringLiteral("нет: суммы в требованиях"), QString());
    for (int i = 0; i < FSource.ColumnCount(); ++i)
        ui->cmbAmount->addItem(QStringLiteral("столбец ") + Quoted(FSource.Name(i)), FSource.Name(i));
    // Item 0 is "нет", so the file's columns are shifted by one: an amount found in column 2,
    // counting from 0, is item 3.
    ui->cmbAmount->setCurrentIndex(amount == TBatchColumns::None ? 0 : int(amount) + 1);
    const std::size_t filing = FSource.Head.Columns[TBatchColumn::Filing];
    // Unlike the court and the payer, the filing and the amount do not carry over from the last
    // file: each starts from what the new header gives.
    ui->cmbFiling->clear();
    // The empty id leaves the filing to the file's column where there is one, and otherwise stands
    // for no choice yet.
    ui->cmbFiling->addItem(filing == TBatchColumns::None ? Choose : QStringLiteral("из столбца ") + Quoted(FSource.Name(int(filing))),
                           QString());
    for (const auto &[words, id] : Filings)
        ui->cmbFiling->addItem(QString::fromUtf8(words) + (filing == TBatchColumns::None ? QStringLiteral(" — для всех строк")
                                                                                        : QStringLiteral(" — где ячейка пуста")),
                               QString::fromLatin1(id));
    FFilling = false;
    RolesChanged();
}

// Built from the lists at the moment of the call, so a caller that needs one consistent answer
// keeps its own copy. The purpose of payment is not filled in here; StartRun adds it.
TBatchPlan TfrmBatch::Plan() const
{
    TBatchPlan plan;
    // With nothing chosen the field keeps the default that TBatchPlan gives it.
    if (const std::optional<int> court = ValueOf(ui->cmbCourt))
        plan.Court = TCourtKind(*court);
    if (const std::optional<int> payer = ValueOf(ui->cmbPayer))
        plan.Payer = TPayerKind(*payer);
    // A column found by its name needs no naming; one pointed at does.
    const QString amount = ui->cmbAmount->currentData().toString();
    // If the header's own amount column is the one chosen, AmountColumn stays empty; if the person
    // points at another column, its name goes in and overrides the header.
    const std::size_t found = FSource.Head.Columns[TBatchColumn::Amount];
    if (!amount.isEmpty() && (found == TBatchColumns::None || FSource.Name(int(found)) != amount))
        plan.AmountColumn = amount;
    // The filing is the amount's or the claim price's: without either it has no use.
    if (!amount.isEmpty() || (FSource.Readable() && ClaimColumnsOf(FSource).Any()))
        plan.Filing = ui->cmbFiling->currentData().toString();
    return plan;
}

// Uses the header's names together with the amount's column from the plan, so the preview's
// headings follow the lists. With no readable file no column is found.
TBatchColumns TfrmBatch::Columns() const
{
    return FSource.Readable() ? FindBatchColumns(FSource.Head.Names, Plan().AmountColumn) : TBatchColumns();
}

// Empty also while no file is open, so callers test Readable() as well. The first obstacle found
// is the one told.
QString TfrmBatch::Problem() const
{
    if (!FSource.Readable())
        return {};
    const TBatchPlan plan = Plan();
    // An amount list left at "нет" gives a plan with no name in it, and the header's amount column
    // is then found all the same. The check below therefore holds the run back until that column
    // is chosen.
    const TBatchColumns columns = Columns();
    // Only the amount's column the names give stands for an amount by itself.
    if (ui->cmbAmount->currentData().toString().isEmpty() && columns.Has(TBatchColumn::Amount))
        return QStringLiteral("Выберите столбец суммы: в файле есть столбец ") + Quoted(FSource.Name(int(columns[TBatchColumn::Amount])));
    // As the console reads it: a register of money claims alone needs no demands nor amount.
    const TClaimColumns claims = ClaimColumnsOf(FSource);
    // True for a header with claim columns but neither demands nor amount. The reader's complaint
    // about the header is then passed over, and the claim columns have their own check further
    // down.
    const bool claimsOnly = claims.Any() && !columns.Has(TBatchColumn::Demands) && !columns.Has(TBatchColumn::Amount);
    // Made just to ask about the header; it gets the plan's defaults, so a court or payer chosen
    // for the whole file is taken into account.
    const TBatchRowReader reader(columns, FSource.Head.Names, plan.Options().Defaults);
    if (std::string problem = reader.HeaderProblem(); !problem.empty() && !claimsOnly)
        return QString::fromStdString(problem);
    // Reached also when the file has demands or an amount: once a claim column is present, an
    // incomplete set of them stops the run.
    if (claims.Any())
        if (const std::string missing = claims.Missing(); !missing.empty())
            return QStringLiteral("В заголовке есть столбец debt (долг), но нет столбцов: ") + QString::fromStdString(missing);
    return {};
}

void TfrmBatch::RolesChanged()
{
    // FillRoles is still filling the lists and calls here itself when it is done.
    if (FFilling)
        return;
    // A choice changed after a run: the table goes back to the file as it will be read.
    Rows->ShowPreview(FSource.Readable() ? &FSource : nullptr, Columns());
    // Measuring the whole table is cheap here, as the preview holds at most the 20 rows
    // ReadBatchSource takes by default; ShowResults must not do the same.
    ui->tblRows->resizeColumnsToContents();
    ui->lblRowsCaption->setText(QStringLiteral("Первые строки файла"));
    // The same condition under which Plan() takes the filing, so the list is disabled exactly when
    // its value would be ignored. The two have to change together.
    ui->cmbFiling->setEnabled(!ui->cmbAmount->currentData().toString().isEmpty()
                              || (FSource.Readable() && ClaimColumnsOf(FSource).Any()));
    // The results were computed with the former choices and could otherwise still be saved. The
    // table was turned to the preview above, so it no longer shows them.
    if (Run && !Run->Running())
        Run.reset();
    ShowTotals();
    UpdateButtons();
}

bool TfrmBatch::Running() const
{
    return Run && Run->Running();
}

void TfrmBatch::btnOpenClick()
{
    // An empty path means the dialog was cancelled. OpenFile checks for a run by itself, as a
    // dropped file comes to it without this button.
    const QString path = ChooseInputFile();
    if (!path.isEmpty())
        OpenFile(path);
}

// The plain run, with no payment documents. Problem() is not asked here: UpdateButtons keeps the
// button disabled while there is one.
void TfrmBatch::btnRunClick()
{
    if (Running() || !FSource.Readable())
        return;
    // Made at the first run and kept for the later ones. QTemporaryDir deletes its folder when
    // destroyed, so a result that was not saved goes with the window.
    if (!Scratch)
        Scratch = std::make_unique<QTemporaryDir>();
    if (!Scratch->isValid())
        throw std::runtime_error("нет места для результата во временной папке: " + Scratch->errorString().toStdString());
    // The former run goes before the new one is made, because both write to the same file name in
    // Scratch.
    Run.reset();
    Rows->ShowPreview(&FSource, Columns());
    // The result keeps the register's extension: an .xlsx gives result.xlsx, a .csv gives
    // result.csv.
    Run = std::make_unique<TBatchRun>(FSource, Plan(), Scratch->filePath(QStringLiteral("result.") + QFileInfo(FSource.Path).suffix()));
    // Queued, so RunFinished is called from the window's event loop and not from inside the emit,
    // whichever thread that happens on.
    connect(Run.get(), &TBatchRun::Finished, this, Guarded(this, &TfrmBatch::RunFinished), Qt::QueuedConnection);
    ShowNote(QString());
    Run->Start();
    ProgressTimer->start();
    ShowTotals();
    UpdateButtons();
    // After UpdateButtons, which has just enabled this button: Qt gives no focus to a disabled
    // one, and the button pressed to start is now disabled itself.
    ui->btnCancel->setFocus();
}

void TfrmBatch::btnCancelClick()
{
    if (Running())
        Run->Cancel();
}

void TfrmBatch::RunFinished()
{
    // Stopped first; ShowTotals is called once more below, so the last figures are shown without
    // the timer.
    ProgressTimer->stop();
    // A queued signal can be delivered after its run has been dropped.
    if (!Run)
        return;
    if (!Run->Fault().isEmpty())
        ShowNote(Run->Fault());
    // Done after a stop or a fault too, so the rows computed until then can be looked at.
    ShowResults();
    ui->lblRowsCaption->setText(Run->Cancelled() ? QStringLiteral("Строки, рассчитанные до остановки")
                                                 : QStringLiteral("Все строки"));
    ShowTotals();
    // Before the focus moves, since that step asks whether saving came out enabled; after a stop
    // or a fault it did not, and the table takes the keyboard.
    UpdateButtons();
    // The keyboard goes on with the result: saving it, or else its rows.
    if (isActiveWindow())
        (ui->btnSave->isEnabled() ? static_cast<QWidget *>(ui->btnSave) : ui->tblRows)->setFocus();
    // Last, so whoever listens finds the table, the totals and the buttons already settled.
    Q_EMIT RunEnded();
}

// During a run the table shows the preview, so there is nothing to filter yet.
void TfrmBatch::FilterChanged()
{
    if (Run && !Run->Running())
        ShowResults();
}

// Needs a run to exist: RunFinished and FilterChanged check for it before they call.
void TfrmBatch::ShowResults()
{
    Rows->ShowResults(&FSource, &Run->Results(), ui->chkErrorsOnly->isChecked());
    // Sized by the first rows' texts: a million rows are never all measured.
    QHeaderView *header = ui->tblRows->horizontalHeader();
    const QFontMetrics metrics = ui->tblRows->fontMetrics();
    // The last column is left out, as the header stretches it over the remaining width.
    const int last = Rows->columnCount() - 1;
    for (int column = 0; column < last; ++column) {
        int width = metrics.horizontalAdvance(Rows->headerData(column, Qt::Horizontal).toString());
        for (int row = 0; row < qMin(Rows->rowCount(), 50); ++row)
            width = qMax(width, metrics.horizontalAdvance(Rows->index(row, column).data().toString()));
        // 16 pixels of margin, and no more than 320 in all: a text 100 wide gives 116, one 310
        // wide gives 320 and is cut short in its cell.
        header->resizeSection(column, qMin(width + 16, 320));
    }
}

void TfrmBatch::ShowTotals()
{
    // Before the first run, and after one was dropped, the figures are zeros.
    const TBatchTotals totals = Run ? Run->Totals() : TBatchTotals();
    ShowFigure(ui->lblRows, QStringLiteral("Строк"), totals.Rows);
    ShowFigure(ui->lblComputed, QStringLiteral("Рассчитано"), totals.Computed);
    ShowFigure(ui->lblErrors, QStringLiteral("С ошибками"), totals.Errors);
    ShowFigure(ui->lblSum, QStringLiteral("Сумма пошлин"), totals.Roubles, QStringLiteral("руб."));
    // A workbook's rows are read through its zip: how far the run is, is not known.
    const bool unknown = Running() && FSource.Workbook;
    // A range from 0 to 0 turns a QProgressBar into its busy indicator, which shows movement
    // without a share.
    ui->prgRun->setRange(0, unknown ? 0 : 1000);
    // Thousandths, for a smoother bar than whole percents: 0.375 done gives 375, read out as 37 %,
    // the division dropping the rest.
    const int permille = Run && !unknown ? int(Run->Done() * 1000) : 0;
    if (ui->prgRun->value() != permille) {
        ui->prgRun->setValue(permille);
        ui->prgRun->setAccessibleName(QStringLiteral("Ход расчёта: ") + QString::number(permille / 10) + QStringLiteral(" %"));
    }
    // Stays empty before a run, and after one that failed without being stopped: the note tells of
    // the fault instead.
    QString state;
    if (Running())
        state = QStringLiteral("Идёт расчёт…");
    else if (Run && Run->Cancelled())
        state = QStringLiteral("Расчёт остановлен");
    else if (Run && Run->Fault().isEmpty())
        state = QStringLiteral("Расчёт закончен");
    ShowLabelText(ui->lblState, QStringLiteral("Состояние расчёта"), state);
}

void TfrmBatch::UpdateButtons()
{
    const bool running = Running();
    const QString problem = Problem();
    const bool ready = FSource.Readable() && problem.isEmpty();
    ui->btnOpen->setEnabled(!running);
    ui->grpMapping->setEnabled(!running && FSource.Readable());
    ui->btnRun->setEnabled(ready && !running);
    ui->btnCancel->setEnabled(running);
    ui->chkErrorsOnly->setEnabled(Run && !running);
    // A stopped or failed run leaves an incomplete result, so saving is offered just for one that
    // came to its end.
    ui->btnSave->setEnabled(Run && !running && !Run->Cancelled() && Run->Fault().isEmpty());
    ui->btnRun->setToolTip(ready ? QStringLiteral("Рассчитать пошлину по каждой строке файла") : problem);
    // The buttons and their reasons are paired by position with the texts in what[], so a new
    // output needs an entry in both arrays.
    if (btnOrders) {
        const std::pair<QPushButton *, QString> outputs[] = {
            {btnOrders, OrdersProblem()}, {btnQr, QrProblem()}, {btnRegister, RegisterProblem()}};
        const QString what[] = {QStringLiteral("Платёжное поручение на каждую пошлину, файл для банк-клиента"),
                                QStringLiteral("Картинка QR-кода платежа на каждую пошлину, в выбранную папку"),
                                QStringLiteral("Реестр рассчитанных строк в PDF, чтобы подписать и приложить")};
        for (std::size_t i = 0; i < std::size(outputs); ++i) {
            // A disabled button says in its tooltip what it lacks; once that is settled, the
            // tooltip says what the button makes.
            outputs[i].first->setEnabled(!running && outputs[i].second.isEmpty());
            outputs[i].first->setToolTip(outputs[i].second.isEmpty() ? what[i] : outputs[i].second);
        }
        // Empty when the template is in order, which removes the former complaint.
        edtPurpose->setToolTip(PurposeProblem());
    }
    // What the run waits for, said where the person looks; a run's own fault stays.
    // The payments' notes (a value shortened, the budget indicators used) stay until the next choice.
    if (!running && !(Run && !Run->Fault().isEmpty()))
        ShowNote(!problem.isEmpty() ? problem.left(1).toUpper() + problem.mid(1)
                 : Run                ? Run->PaymentNotes().join(QLatin1Char('\n'))
                                      : QString());
}

void TfrmBatch::btnSaveClick()
{
    if (!Run || Running() || Run->Cancelled())
        return;
    // completeBaseName() cuts off the last extension alone: "a.b.csv" is proposed as "a.b —
    // пошлины.csv".
    const QFileInfo input(FSource.Path);
    const QString proposed = input.completeBaseName() + QStringLiteral(" — пошлины.") + input.suffix();
    const QString path = ChooseOutputFile(proposed, FSource.Workbook ? WorkbookFilter : CsvFilter);
    if (path.isEmpty())
        return;
    QFile result(Run->OutputPath());
    // QSaveFile writes beside the target and replaces it in commit(), so a failure on the way
    // leaves an existing file of that name as it was.
    QSaveFile target(path);
    if (!result.open(QIODevice::ReadOnly))
        throw std::runtime_error("результат расчёта не читается: " + result.errorString().toStdString());
    if (!target.open(QIODevice::WriteOnly))
        throw std::runtime_error("файл " + path.toStdString() + " не записывается: " + target.errorString().toStdString());
    QByteArray chunk;
    // A mebibyte at a time, so a large result is never held in memory whole. A failed write just
    // ends the loop, because commit() then returns false and the message is given there.
    while (!(chunk = result.read(1 << 20)).isEmpty())
        if (target.write(chunk) != chunk.size())
            break;
    if (!target.commit())
        throw std::runtime_error("файл " + path.toStdString() + " не записан: " + target.errorString().toStdString());
    ShowNote(QString());
    // Set directly and lasting until the next ShowTotals, which writes the run's state here again.
    ui->lblState->setText(QStringLiteral("Сохранено: ") + QFileInfo(path).fileName());
}

// An empty note hides the label, so it takes no room in the layout.
void TfrmBatch::ShowNote(const QString &note)
{
    ShowLabelText(ui->lblNote, QStringLiteral("Сообщение"), note);
    ui->lblNote->setVisible(!note.isEmpty());
}

void TfrmBatch::dragEnterEvent(QDragEnterEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // Several files at once, links that are not local and drops during a run are refused here
    // already, so the pointer shows it before the button is released.
    if (!Running() && urls.size() == 1 && urls.front().isLocalFile())
        event->acceptProposedAction();
}

void TfrmBatch::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return;
    event->acceptProposedAction();
    const QString path = urls.front().toLocalFile();
    // An event handler has no connect() for Guarded to wrap, so the call is guarded on the spot.
    // The path is copied, and the lambda does not depend on the event.
    RunGuarded(this, [this, path] { OpenFile(path); });
}

void TfrmBatch::hideEvent(QHideEvent *event)
{
    // Reached from the close button too, since reject() hides the dialog. RunFinished, coming
    // later, finds the window inactive and leaves the focus alone.
    if (Running())
        Run->Cancel();
    QDialog::hideEvent(event);
}

// Builds in code the group that the layout file does not have, and puts it above the row with the
// window's buttons. The fields must exist before ReadCourts at the end, which fills the list and
// calls UpdateButtons.
void TfrmBatch::BuildPaymentControls()
{
    auto *group = new QGroupBox(QStringLiteral("Платёжные документы"), this);
    group->setObjectName(QStringLiteral("grpPayments"));
    auto *form = new QFormLayout;
    cmbPayee = new QComboBox(group);
    cmbPayee->setObjectName(QStringLiteral("cmbPayee"));
    cmbPayee->setAccessibleName(QStringLiteral("Суд-получатель"));
    // Seen when nothing is selected, which after ReadCourts means that no court is saved.
    cmbPayee->setPlaceholderText(QStringLiteral("нет сохранённых: реквизиты суда сохраняются в окне оплаты"));
    edtPurpose = new QLineEdit(group);
    edtPurpose->setObjectName(QStringLiteral("edtPurpose"));
    edtPurpose->setAccessibleName(QStringLiteral("Назначение платежа"));
    edtPurpose->setPlaceholderText(QStringLiteral("как в поручениях по умолчанию; столбцы файла в фигурных скобках: "
                                                  "… с {Должник}, л/с {Лицевой счёт}"));
    form->addRow(QStringLiteral("Суд-получатель:"), cmbPayee);
    form->addRow(QStringLiteral("Назначение платежа:"), edtPurpose);
    spnFirstNumber = new QSpinBox(group);
    spnFirstNumber->setObjectName(QStringLiteral("spnFirstNumber"));
    spnFirstNumber->setAccessibleName(QStringLiteral("Номер первого поручения"));
    spnFirstNumber->setRange(1, std::numeric_limits<int>::max());
    // The field inside takes the focus: a screen reader names it.
    if (auto *field = spnFirstNumber->findChild<QLineEdit *>())
        field->setAccessibleName(spnFirstNumber->accessibleName());
    spnFirstNumber->setToolTip(QStringLiteral("Поручения нумеруются по порядку строк, начиная с этого номера"));
    form->addRow(QStringLiteral("Номер первого поручения:"), spnFirstNumber);
    auto *buttons = new QHBoxLayout;
    btnOrders = new QPushButton(QStringLiteral("Платёжные поручения…"), group);
    btnOrders->setObjectName(QStringLiteral("btnOrders"));
    btnQr = new QPushButton(QStringLiteral("QR-коды…"), group);
    btnQr->setObjectName(QStringLiteral("btnQr"));
    btnRegister = new QPushButton(QStringLiteral("Реестр…"), group);
    btnRegister->setObjectName(QStringLiteral("btnRegister"));
    for (QPushButton *button : {btnOrders, btnQr, btnRegister}) {
        // In a dialog a push button is auto-default unless told otherwise, and Enter in the
        // purpose field could then press one of these.
        button->setAutoDefault(false);
        button->setMinimumSize(180, 30); // as the window's other buttons
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    auto *column = new QVBoxLayout(group);
    column->addLayout(form);
    column->addLayout(buttons);
    if (auto *top = qobject_cast<QBoxLayout *>(layout()))
        top->insertWidget(top->indexOf(ui->lytButtons), group);
    // Tab follows the order of creation unless set, and these were created after the layout file's
    // widgets. Each call links one pair, so the chain must have no gap.
    QWidget::setTabOrder(ui->btnSave, cmbPayee);
    QWidget::setTabOrder(cmbPayee, edtPurpose);
    QWidget::setTabOrder(edtPurpose, spnFirstNumber);
    QWidget::setTabOrder(spnFirstNumber, btnOrders);
    QWidget::setTabOrder(btnOrders, btnQr);
    QWidget::setTabOrder(btnQr, btnRegister);

    // These go to UpdateButtons and not to RolesChanged: another court or purpose does not drop a
    // finished run. The first number is not connected at all, as it is read when the orders are
    // made.
    connect(cmbPayee, &QComboBox::currentIndexChanged, this, Guarded(this, &TfrmBatch::UpdateButtons));
    connect(edtPurpose, &QLineEdit::textChanged, this, Guarded(this, &TfrmBatch::UpdateButtons));
    connect(btnOrders, &QPushButton::clicked, this, Guarded(this, &TfrmBatch::btnOrdersClick));
    connect(btnQr, &QPushButton::clicked, this, Guarded(this, &TfrmBatch::btnQrClick));
    connect(btnRegister, &QPushButton::clicked, this, Guarded(this, &TfrmBatch::btnRegisterClick));
    ReadCourts();
}

void TfrmBatch::ReadCourts()
{
    // The choice is remembered by title, since positions may shift when a court is added or
    // removed.
    const QString chosen = cmbPayee->currentText();
    const QStringList titles = Requisites.CourtTitles ? Requisites.CourtTitles() : QStringList();
    // Keeps the clearing and filling from calling UpdateButtons on a half-filled list; it is
    // called once at the end instead.
    const QSignalBlocker blocker(cmbPayee);
    cmbPayee->clear();
    cmbPayee->addItems(titles);
    // A title no longer there gives -1, raised to 0, the first court. In an empty list index 0
    // does not exist and nothing is selected.
    cmbPayee->setCurrentIndex(std::max(0, int(titles.indexOf(chosen))));
    cmbPayee->setEnabled(!titles.isEmpty());
    cmbPayee->setToolTip(titles.isEmpty() ? CourtProblem() : QStringLiteral("Реквизиты суда, сохранённые в окне оплаты"));
    UpdateButtons();
}

QString TfrmBatch::CourtProblem() const
{
    if (cmbPayee->count() == 0)
        return QStringLiteral("Нет сохранённых реквизитов суда: реквизиты суда сохраняются в окне оплаты "
                              "(«Оплатить…» рядом с рассчитанной пошлиной)");
    return {};
}

QString TfrmBatch::PurposeProblem() const
{
    const QString text = edtPurpose->text().trimmed();
    // An empty field means the default wording, and without a file there are no columns to check
    // the braces against.
    if (text.isEmpty() || !FSource.Readable())
        return {};
    // Parsed first, then bound to the header's names. The second step is skipped if the first
    // fails, so the error is that of the step that failed.
    TPurposeTemplate purpose;
    QString error;
    if (!purpose.Parse(text, error) || !purpose.Bind(FSource.Head.Names, error))
        return QStringLiteral("Назначение платежа: ") + error;
    return {};
}

// The three checks are nested: the register needs a file, its mapping and a sound purpose; the QR
// codes need a court as well; the orders need the organisation that pays on top of that.
QString TfrmBatch::RegisterProblem() const
{
    if (!FSource.Readable())
        return QStringLiteral("Откройте файл реестра");
    if (const QString problem = Problem(); !problem.isEmpty())
        return problem;
    return PurposeProblem();
}

QString TfrmBatch::QrProblem() const
{
    if (const QString problem = CourtProblem(); !problem.isEmpty())
        return problem;
    return RegisterProblem();
}

QString TfrmBatch::OrdersProblem() const
{
    if (const QString problem = QrProblem(); !problem.isEmpty())
        return problem;
    // Asked each time, as the payment window may have remembered a payer since. The function
    // itself may also be unset, which counts as having none.
    if (!Requisites.OrganisationPayer || !Requisites.OrganisationPayer())
        return QStringLiteral("Поручения платит организация: её реквизиты запоминает окно оплаты, "
                              "когда в нём выбран плательщик-организация");
    return {};
}

// A run that makes payment documents too. It computes the file again from the start and replaces
// the finished run, so that run's results are gone once this begins.
void TfrmBatch::StartRun(const TBatchPayments &payments)
{
    if (!Scratch)
        Scratch = std::make_unique<QTemporaryDir>();
    if (!Scratch->isValid())
        throw std::runtime_error("нет места для результата во временной папке: " + Scratch->errorString().toStdString());
    Run.reset();
    Rows->ShowPreview(&FSource, Columns());
    TBatchPlan plan = Plan();
    // Trimmed as in PurposeProblem, so the run gets the very text that was checked.
    plan.PurposeTemplate = edtPurpose->text().trimmed();
    Run = std::make_unique<TBatchRun>(FSource, plan, Scratch->filePath(QStringLiteral("result.") + QFileInfo(FSource.Path).suffix()),
                                      payments);
    connect(Run.get(), &TBatchRun::Finished, this, Guarded(this, &TfrmBatch::RunFinished), Qt::QueuedConnection);
    ShowNote(QString());
    Run->Start();
    ProgressTimer->start();
    ShowTotals();
    UpdateButtons();
    ui->btnCancel->setFocus();
}

namespace {

TBatchPayments PaymentsTo(const TBatchRequisites &requisites, const QString &court)
{
    TBatchPayments payments;
    // An empty title means no payee is wanted, and the payments then go without one.
    if (!court.isEmpty() && requisites.Court)
        payments.Payee = requisites.Court(court);
    // A title was chosen, but its details cannot be had any more. Throwing here, before StartRun,
    // leaves the former run and its results in place.
    if (!court.isEmpty() && !payments.Payee)
        throw std::runtime_error("реквизиты суда «" + court.toStdString() + "» больше не сохранены в окне оплаты");
    return payments;
}

} // namespace

void TfrmBatch::btnOrdersClick()
{
    // Checked again although the button is disabled in these cases, because the method is public
    // and can be called without it.
    if (Running() || !OrdersProblem().isEmpty())
        return;
    const QString path = ChooseOutputFile(QFileInfo(FSource.Path).completeBaseName() + QStringLiteral(" — поручения.txt"),
                                          QStringLiteral("Файлы банк-клиента (*.txt)"));
    if (path.isEmpty())
        return;
    TBatchPayments payments = PaymentsTo(Requisites, cmbPayee->currentText());
    // Asked anew after the file dialog: the payer that OrdersProblem saw may have been forgotten
    // meanwhile.
    const std::optional<TRequisites> payer = Requisites.OrganisationPayer();
    if (!payer)
        throw std::runtime_error("реквизиты организации-плательщика больше не запомнены в окне оплаты");
    payments.Payer = *payer;
    payments.OrdersFile = path;
    // With 5 here the orders are numbered 5, 6, 7 and so on, in the order of the rows.
    payments.FirstNumber = spnFirstNumber->value();
    StartRun(payments);
}

void TfrmBatch::btnQrClick()
{
    if (Running() || !QrProblem().isEmpty())
        return;
    // A folder and not a file name, as there is a picture for each fee.
    const QString folder = ChooseFolder();
    if (folder.isEmpty())
        return;
    TBatchPayments payments = PaymentsTo(Requisites, cmbPayee->currentText());
    payments.QrFolder = folder;
    StartRun(payments);
}

void TfrmBatch::btnRegisterClick()
{
    if (Running() || !RegisterProblem().isEmpty())
        return;
    const QString path = ChooseOutputFile(QFileInfo(FSource.Path).completeBaseName() + QStringLiteral(" — реестр.pdf"),
                                          QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    // The register needs no payee; with a court chosen its rows get their QR texts' payments too.
    TBatchPayments payments = PaymentsTo(Requisites, cmbPayee->count() ? cmbPayee->currentText() : QString());
    // The orders' file and the QR folder stay unset: each of the three buttons asks its run for
    // one kind of document.
    payments.RegisterFile = path;
    StartRun(payments);
}
