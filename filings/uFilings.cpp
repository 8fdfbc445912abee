#include "filings/uFilings.h"

#include "wording/ExplanationText.h"
#include "wording/FilingExplanation.h"
#include "filings/FilingsSettings.h"
#include "filings/FixedLinesBox.h"
#include "filings/RefundPanel.h"
#include "filings/StatementRow.h"
#include "platform/ErrorBox.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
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

constexpr int CatalogRole = Qt::UserRole;
const QSize DefaultSize(1000, 660);
const QSize MinimumSize(760, 520);

const QString CourtWords[] = {QStringLiteral("суд общей юрисдикции (мировой судья)"),
                              QStringLiteral("арбитражный суд")};
const QString PayerWords[] = {QStringLiteral("физическое лицо"), QStringLiteral("организация")};

QString ReliefWords(TReliefKind relief)
{
    switch (relief) {
    case TReliefKind::None: return QStringLiteral("нет");
    case TReliefKind::Consumer: return QStringLiteral("иск о защите прав потребителей");
    case TReliefKind::Disabled: return QStringLiteral("истец — инвалид I или II группы");
    }
    return {};
}

QLabel *CaptionFor(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

void NameButton(QPushButton *button, const char *objectName, const QKeySequence &keys, const QString &what)
{
    button->setObjectName(QString::fromLatin1(objectName));
    button->setAutoDefault(false);
    button->setAccessibleName(button->text().remove(QChar(0x2026)));
    button->setToolTip(what + QStringLiteral(" (") + keys.toString(QKeySequence::NativeText) + QLatin1Char(')'));
    auto *shortcut = new QShortcut(keys, button->window());
    QObject::connect(shortcut, &QShortcut::activated, button, [button] {
        if (button->isEnabled())
            button->click();
    });
}

} // namespace

TfrmFilings::TfrmFilings(QWidget *AOwner) : QDialog(AOwner)
{
    setObjectName(QStringLiteral("frmFilings"));
    setWindowTitle(QStringLiteral("Другие заявления и жалобы"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setModal(false);
    setSizeGripEnabled(true);
    // The owner is the main window, whose style sheet is its style book.
    setStyleSheet(AOwner ? AOwner->styleSheet() : QString());

    ChoosePdfFile = [this] {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить расчёт в PDF"),
                                            folder + QStringLiteral("/Расчёт госпошлины.pdf"),
                                            QStringLiteral("PDF (*.pdf)"));
    };

    SizeTimer = new QTimer(this);
    SizeTimer->setSingleShot(true);
    SizeTimer->setInterval(500);
    connect(SizeTimer, &QTimer::timeout, this, [this] { RunGuarded(this, [this] { FlushSize(); }); });

    BuildControls();
    ReadSettings();
    WriteSettings = true;
}

TfrmFilings::~TfrmFilings() = default;

void TfrmFilings::BuildControls()
{
    setMinimumSize(MinimumSize);
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(12, 12, 12, 12);
    top->setSpacing(10);

    // Court, payer, relief.
    auto *choices = new QGridLayout;
    choices->setHorizontalSpacing(8);
    cmbCourt = new QComboBox(this);
    cmbCourt->setObjectName(QStringLiteral("cmbCourt"));
    cmbCourt->setAccessibleName(QStringLiteral("Суд"));
    cmbCourt->addItem(QStringLiteral("Общей юрисдикции, мировой судья"), int(TCourtKind::General));
    cmbCourt->addItem(QStringLiteral("Арбитражный"), int(TCourtKind::Arbitration));
    cmbPayer = new QComboBox(this);
    cmbPayer->setObjectName(QStringLiteral("cmbPayer"));
    cmbPayer->setAccessibleName(QStringLiteral("Плательщик"));
    cmbPayer->addItem(QStringLiteral("Физическое лицо, ИП"), int(TPayerKind::Individual));
    cmbPayer->addItem(QStringLiteral("Организация"), int(TPayerKind::Organisation));
    cmbPayer->setToolTip(QStringLiteral("Индивидуальный предприниматель платит пошлину как физическое лицо"));
    cmbRelief = new QComboBox(this);
    cmbRelief->setObjectName(QStringLiteral("cmbRelief"));
    cmbRelief->setAccessibleName(QStringLiteral("Льгота"));
    cmbRelief->setToolTip(QStringLiteral("Освобождение до порога цены иска; выше него — пошлина за вычетом пошлины на порог"));
    choices->addWidget(CaptionFor(QStringLiteral("Суд:"), cmbCourt, this), 0, 0);
    choices->addWidget(cmbCourt, 0, 1);
    choices->addWidget(CaptionFor(QStringLiteral("Плательщик:"), cmbPayer, this), 0, 2);
    choices->addWidget(cmbPayer, 0, 3);
    choices->addWidget(CaptionFor(QStringLiteral("Льгота:"), cmbRelief, this), 0, 4);
    choices->addWidget(cmbRelief, 0, 5);
    auto *payerHint = new QLabel(QStringLiteral("ИП платит как физическое лицо"), this);
    payerHint->setObjectName(QStringLiteral("lblPayerHint"));
    payerHint->setProperty("styleRole", QStringLiteral("edition"));
    choices->addWidget(payerHint, 1, 3);
    choices->setColumnStretch(1, 2);
    choices->setColumnStretch(3, 1);
    choices->setColumnStretch(5, 2);
    top->addLayout(choices);

    auto *columns = new QHBoxLayout;
    columns->setSpacing(12);
    top->addLayout(columns, 1);

    // Left: the search and the court's filings.
    auto *left = new QVBoxLayout;
    edtSearch = new QLineEdit(this);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    edtSearch->setAccessibleName(QStringLiteral("Поиск обращения"));
    edtSearch->setPlaceholderText(QStringLiteral("Найти: «развод», «обеспечение», «пп. 17», «333.21»"));
    edtSearch->setClearButtonEnabled(true);
    edtSearch->installEventFilter(this);
    lstFilings = new QListWidget(this);
    lstFilings->setObjectName(QStringLiteral("lstFilings"));
    lstFilings->setAccessibleName(QStringLiteral("Обращения в суд"));
    lstFilings->setWordWrap(true);
    lstFilings->setTextElideMode(Qt::ElideNone);
    lstFilings->setUniformItemSizes(false);
    lstFilings->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    lblListNote = new QLabel(this);
    lblListNote->setObjectName(QStringLiteral("lblListNote"));
    lblListNote->setAccessibleName(QStringLiteral("Пояснение к выбранному обращению"));
    lblListNote->setWordWrap(true);
    btnAdd = new QPushButton(QStringLiteral("Добавить в заявление"), this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnAdd->setAutoDefault(false);
    btnAdd->setAccessibleName(btnAdd->text());
    btnAdd->setToolTip(QStringLiteral("Добавить выбранное обращение (Enter или двойной щелчок)"));
    left->addWidget(edtSearch);
    left->addWidget(lstFilings, 1);
    left->addWidget(lblListNote);
    left->addWidget(btnAdd, 0, Qt::AlignLeft);
    columns->addLayout(left, 4);

    // Right: the statement, its sum and what is done with it; the refund.
    auto *right = new QVBoxLayout;
    auto *statementCaption = new QLabel(QStringLiteral("<b>Требования заявления</b>"), this);
    scbStatement = new QScrollArea(this);
    scbStatement->setObjectName(QStringLiteral("scbStatement"));
    scbStatement->setAccessibleName(QStringLiteral("Требования заявления"));
    scbStatement->setWidgetResizable(true);
    scbStatement->setFocusPolicy(Qt::NoFocus);
    auto *statement = new QWidget(scbStatement);
    statement->setObjectName(QStringLiteral("pnlStatement"));
    StatementLayout = new QVBoxLayout(statement);
    StatementLayout->setContentsMargins(4, 4, 4, 4);
    StatementLayout->setSpacing(6);
    lblEmpty = new QLabel(QStringLiteral("Найдите обращение слева и добавьте его: Enter или двойной щелчок. "
                                         "Требования одного заявления складываются в одну сумму."),
                          statement);
    lblEmpty->setObjectName(QStringLiteral("lblEmpty"));
    lblEmpty->setWordWrap(true);
    lblEmpty->setProperty("styleRole", QStringLiteral("edition"));
    StatementLayout->addWidget(lblEmpty);
    StatementLayout->addStretch(1);
    scbStatement->setWidget(statement);
    statementCaption->setBuddy(scbStatement);

    auto *sumRow = new QHBoxLayout;
    auto *sumCaption = new QLabel(QStringLiteral("К уплате, руб.:"), this);
    QFont big = sumCaption->font();
    big.setPixelSize(18);
    big.setBold(true);
    sumCaption->setFont(big);
    lblSum = new QLabel(this);
    lblSum->setObjectName(QStringLiteral("lblSum"));
    lblSum->setAccessibleName(QStringLiteral("Сумма к уплате, руб."));
    lblSum->setFont(big);
    lblSum->setTextInteractionFlags(Qt::TextSelectableByMouse);
    sumRow->addWidget(sumCaption);
    sumRow->addWidget(new TFixedLinesBox(lblSum, 1, QString(), this), 1);
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setAccessibleName(QStringLiteral("Как рассчитана сумма"));
    lblTotal->setWordWrap(true);
    lblTotal->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblTotal->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblNote = new QLabel(this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setAccessibleName(QStringLiteral("Сообщение"));
    lblNote->setWordWrap(true);
    lblNote->setProperty("styleRole", QStringLiteral("edition"));

    auto *buttons = new QHBoxLayout;
    btnCopy = new QPushButton(QStringLiteral("Скопировать текст для иска"), this);
    btnPrint = new QPushButton(QStringLiteral("Печать…"), this);
    btnPdf = new QPushButton(QStringLiteral("Сохранить в PDF…"), this);
    NameButton(btnCopy, "btnCopy", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
               QStringLiteral("Скопировать предложение о пошлине для текста иска"));
    NameButton(btnPrint, "btnPrint", QKeySequence::Print, QStringLiteral("Напечатать лист расчёта"));
    NameButton(btnPdf, "btnPdf", QKeySequence::Save, QStringLiteral("Сохранить лист расчёта в PDF"));
    for (QPushButton *button : {btnCopy, btnPrint, btnPdf}) {
        button->setMinimumHeight(30);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);

    Refund = new TRefundPanel(this);

    right->addWidget(statementCaption);
    right->addWidget(scbStatement, 1);
    right->addLayout(sumRow);
    TotalBox = new TFixedLinesBox(lblTotal, TotalLines, QString(), this);
    right->addWidget(TotalBox);
    right->addWidget(lblNote);
    right->addLayout(buttons);
    right->addWidget(Refund);
    columns->addLayout(right, 6);

    // Ctrl+F, as on the main window, goes back to the search.
    auto *find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        edtSearch->setFocus(Qt::ShortcutFocusReason);
        edtSearch->selectAll();
    });

    connect(cmbCourt, &QComboBox::currentIndexChanged, this, [this] { RunGuarded(this, [this] { CourtChanged(); }); });
    connect(cmbPayer, &QComboBox::currentIndexChanged, this, [this] { RunGuarded(this, [this] { PayerChanged(); }); });
    connect(cmbRelief, &QComboBox::currentIndexChanged, this, [this] { RunGuarded(this, [this] { Recalculate(); }); });
    connect(edtSearch, &QLineEdit::textChanged, this, [this] { RunGuarded(this, [this] { Filter(); }); });
    connect(edtSearch, &QLineEdit::returnPressed, this, [this] { RunGuarded(this, [this] { AddHighlighted(); }); });
    connect(lstFilings, &QListWidget::itemActivated, this, [this] { RunGuarded(this, [this] { AddHighlighted(); }); });
    connect(lstFilings, &QListWidget::currentItemChanged, this, [this] { HighlightChanged(); });
    connect(btnAdd, &QPushButton::clicked, this, [this] { RunGuarded(this, [this] { AddHighlighted(); }); });
    connect(btnCopy, &QPushButton::clicked, this, [this] { RunGuarded(this, [this] { btnCopyClick(); }); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { RunGuarded(this, [this] { btnPrintClick(); }); });
    connect(btnPdf, &QPushButton::clicked, this, [this] { RunGuarded(this, [this] { btnPdfClick(); }); });

    setTabOrder(cmbCourt, cmbPayer);
    setTabOrder(cmbPayer, cmbRelief);
    setTabOrder(cmbRelief, edtSearch);
    setTabOrder(edtSearch, lstFilings);
    setTabOrder(lstFilings, btnAdd);
}

void TfrmFilings::ReadSettings()
{
    TFilingsWindowSettings settings;
    QSize maximum(4096, 4096);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        maximum = screen->availableGeometry().size().expandedTo(MinimumSize);
    try {
        settings = FilingsSettings::Read(MinimumSize, maximum);
    } catch (...) {
        // An unreadable settings file: the window works on the defaults and
        // says so once it is on screen, in front of it.
        SettingsError = std::current_exception();
    }
    cmbCourt->setCurrentIndex(settings.Court == TCourtKind::Arbitration ? 1 : 0);
    cmbPayer->setCurrentIndex(settings.Organisation ? 1 : 0);
    CourtChanged();
    resize(settings.Size.isValid() ? settings.Size : DefaultSize.boundedTo(maximum));
}

TCourtKind TfrmFilings::Court() const
{
    return TCourtKind(cmbCourt->currentData().toInt());
}

TPayerKind TfrmFilings::Payer() const
{
    return TPayerKind(cmbPayer->currentData().toInt());
}

TReliefKind TfrmFilings::Relief() const
{
    return cmbRelief->currentIndex() < 0 ? TReliefKind::None : TReliefKind(cmbRelief->currentData().toInt());
}

void TfrmFilings::CourtChanged()
{
    const TCourtKind court = Court();
    // The demands the other court also has stay, with what was typed in them.
    QStringList dropped;
    const QList<TStatementRow *> old = std::exchange(FRows, {});
    for (TStatementRow *row : old) {
        const TFiling *same = FindFiling(court, row->Filing().Id);
        if (same == &row->Filing()) {
            FRows << row;
            continue;
        }
        if (same)
            AddFiling(*same, row->AmountField()->text(), StatementLayout->indexOf(row));
        else
            dropped << FilingTitle(row->Filing());
        row->hide();
        row->deleteLater();
    }
    lblNote->setText(dropped.isEmpty() ? QString()
                                       : QStringLiteral("В этом суде нет и поэтому убраны: ") + dropped.join(QStringLiteral("; ")));
    FillReliefs();
    FillList();
    Recalculate();
    if (WriteSettings)
        FilingsSettings::WriteCourt(court);
}

void TfrmFilings::PayerChanged()
{
    FillList();
    Recalculate();
    if (WriteSettings)
        FilingsSettings::WritePayer(Payer() == TPayerKind::Organisation);
}

void TfrmFilings::FillReliefs()
{
    const TReliefKind was = Relief();
    const QSignalBlocker quiet(cmbRelief);
    cmbRelief->clear();
    for (const TReliefKind relief : {TReliefKind::None, TReliefKind::Consumer, TReliefKind::Disabled})
        if (relief == TReliefKind::None || ReliefRuleFor(relief, Court()))
            cmbRelief->addItem(ReliefWords(relief).replace(0, 1, ReliefWords(relief).at(0).toUpper()), int(relief));
    const int index = cmbRelief->findData(int(was));
    cmbRelief->setCurrentIndex(index < 0 ? 0 : index);
}

void TfrmFilings::FillList()
{
    Catalog = CatalogOf(Court(), Payer());
    const QSignalBlocker quiet(lstFilings);
    lstFilings->clear();
    for (std::size_t i = 0; i < Catalog.size(); ++i) {
        const TCatalogEntry &entry = Catalog[i];
        auto *item = new QListWidgetItem(entry.Title + QStringLiteral("\n") + entry.Provision + QStringLiteral(" — ")
                                             + entry.Figure,
                                         lstFilings);
        item->setData(CatalogRole, int(i));
        item->setData(Qt::AccessibleTextRole, entry.Title + QStringLiteral(", ") + entry.Provision + QStringLiteral(", ")
                                                  + entry.Figure);
        if (!entry.CanAdd)
            item->setForeground(QColor(0x80, 0x80, 0x80));
    }
    Filter();
}

void TfrmFilings::Filter()
{
    const TFilingQuery query = ParseFilingQuery(edtSearch->text());
    QListWidgetItem *first = nullptr;
    for (int row = 0; row < lstFilings->count(); ++row) {
        QListWidgetItem *item = lstFilings->item(row);
        const bool match = FilingMatches(Catalog[std::size_t(item->data(CatalogRole).toInt())].Search, query);
        item->setHidden(!match);
        if (match && !first)
            first = item;
    }
    // The first match is the one Enter adds.
    lstFilings->setCurrentItem(first);
    if (first)
        lstFilings->scrollToItem(first);
    HighlightChanged();
}

void TfrmFilings::HighlightChanged()
{
    QListWidgetItem *item = lstFilings->currentItem();
    const TCatalogEntry *entry =
        item && !item->isHidden() ? &Catalog[std::size_t(item->data(CatalogRole).toInt())] : nullptr;
    btnAdd->setEnabled(entry && entry->CanAdd);
    if (!entry)
        lblListNote->setText(edtSearch->text().isEmpty() ? QString() : QStringLiteral("Ничего не найдено."));
    else if (!entry->CanAdd)
        lblListNote->setText(entry->Provision + QStringLiteral(": ") + entry->Figure + QStringLiteral("; в заявление не добавляется."));
    else
        lblListNote->clear();
}

void TfrmFilings::AddHighlighted()
{
    QListWidgetItem *item = lstFilings->currentItem();
    if (!item || item->isHidden())
        return;
    const TCatalogEntry &entry = Catalog[std::size_t(item->data(CatalogRole).toInt())];
    if (!entry.CanAdd)
        return;
    TStatementRow *row = AddFiling(*entry.Filing);
    Recalculate();
    QWidget *input = row->FirstInput();
    scbStatement->ensureWidgetVisible(row);
    if (input == row) {
        edtSearch->setFocus(Qt::OtherFocusReason);
        edtSearch->selectAll();
    } else {
        input->setFocus(Qt::OtherFocusReason);
    }
}

TStatementRow *TfrmFilings::AddFiling(const TFiling &filing, const QString &amount, int position)
{
    auto *row = new TStatementRow(filing, Court(), scbStatement->widget());
    row->AmountField()->setText(amount);
    // By default after the last row, before the stretch that keeps the rows at the top.
    StatementLayout->insertWidget(position < 0 ? StatementLayout->count() - 1 : position, row);
    // Shown now, not on the next pass of the event loop, so that it can take the focus at once.
    row->show();
    FRows << row;
    connect(row, &TStatementRow::Changed, this, [this] { RunGuarded(this, [this] { Recalculate(); }); });
    connect(row, &TStatementRow::RemoveRequested, this,
            [this](TStatementRow *which) { RunGuarded(this, [this, which] { RemoveRow(which); }); });
    return row;
}

void TfrmFilings::RemoveRow(TStatementRow *row)
{
    const qsizetype index = FRows.indexOf(row);
    if (index < 0)
        return;
    FRows.removeAt(index);
    // The focus goes to the next demand, else the previous one, else the search.
    QWidget *next = index < FRows.size() ? FRows[index] : (index > 0 ? FRows[index - 1] : nullptr);
    if (next)
        next->setFocus(Qt::OtherFocusReason);
    else
        edtSearch->setFocus(Qt::OtherFocusReason);
    row->hide();
    row->deleteLater();
    Recalculate();
}

QString TfrmFilings::DemandProblemWords(const TStatementRequest &request, const TStatement &statement,
                                        std::size_t index) const
{
    switch (statement.Demands[index].Problem) {
    case TDemandProblem::AmountMissing:
    case TDemandProblem::AmountEmpty: return QStringLiteral("Укажите сумму требования.");
    case TDemandProblem::AmountBad:
        return QStringLiteral("Сумма не прочитана: нужны цифры и не более одной точки или запятой.");
    default: return DemandProblemText(request, statement, index);
    }
}

void TfrmFilings::Recalculate()
{
    lblEmpty->setVisible(FRows.isEmpty());
    if (FRows.isEmpty()) {
        Computed = false;
        Sentence.clear();
        lblSum->setText(QStringLiteral("—"));
        lblTotal->clear();
        TotalBox->setVisible(false);
        btnCopy->setEnabled(false);
        btnPrint->setEnabled(false);
        btnPdf->setEnabled(false);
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

void TfrmFilings::ShowStatement(const TStatementRequest &request, const TStatement &statement)
{
    const TStatementBlock block = DescribeStatement(request, statement);
    Computed = block.Computed;
    Sentence = block.Sentence;
    if (statement.Problem != TStatementProblem::Demand) {
        ShowDuties(statement, block, FRows);
    } else {
        // A demand not yet complete keeps the sum from being computed, not the
        // duties of the others: those are computed as a statement of their own.
        TStatementRequest complete = request;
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
        if (!completeRows.isEmpty()) {
            const TStatement part = ComputeStatement(complete);
            ShowDuties(part, DescribeStatement(complete, part), completeRows);
        }
    }
    if (Computed) {
        lblSum->setText(block.Sum);
        lblTotal->setText(block.Total);
        TotalBox->setVisible(!block.Total.isEmpty());
    } else {
        lblSum->setText(QStringLiteral("—"));
        lblTotal->setText(statement.Problem == TStatementProblem::Demand
                              ? QStringLiteral("Сумма не рассчитана: см. требование № ")
                                    + QString::number(statement.FirstProblem + 1) + QLatin1Char('.')
                              : block.Problem);
        TotalBox->setVisible(true);
    }
    btnCopy->setEnabled(Computed);
    btnPrint->setEnabled(Computed);
    btnPdf->setEnabled(Computed);
}

void TfrmFilings::ShowDuties(const TStatement &statement, const TStatementBlock &block,
                             const QList<TStatementRow *> &rows)
{
    for (std::size_t i = 0; i < statement.Demands.size(); ++i) {
        TStatementRow *row = rows[qsizetype(i)];
        const TDemandDuty &duty = statement.Demands[i];
        if (!block.Computed)
            row->ShowDuty(QStringLiteral("—"), QString(), false);
        else if (!duty.InPropertyPrice)
            row->ShowDuty(ShownDecimal(duty.Exact), block.DemandLines[i], false);
        else if (i == statement.Property.Demands.front())
            row->ShowDuty(ShownDecimal(statement.Property.Exact), block.DemandLines[i], false);
        else
            row->ShowDuty(QStringLiteral("в цене иска"), block.DemandLines[i], false);
    }
}

TCalculationSheet TfrmFilings::Sheet() const
{
    TCalculationSheet sheet;
    sheet.Date = QDate::currentDate();
    sheet.Court = CourtWords[Court() == TCourtKind::Arbitration ? 1 : 0];
    sheet.Payer = PayerWords[Payer() == TPayerKind::Organisation ? 1 : 0];
    sheet.Relief = ReliefWords(Relief());
    for (const TStatementRow *row : FRows)
        sheet.Demands.push_back({row->DemandWords(), FilingProvisionText(row->Filing()), row->HowText(), row->DutyText()});
    sheet.Total = lblTotal->text();
    sheet.Sum = lblSum->text();
    sheet.Edition = QStringLiteral("гл. 25.3 НК РФ в ред. Федерального закона от 08.08.2024 № 259-ФЗ");
    sheet.EditionNote = QStringLiteral("Размеры пошлины этой редакции применяются к заявлениям и жалобам, "
                                       "поданным в суд с 09.09.2024.");
    return sheet;
}

void TfrmFilings::btnCopyClick()
{
    if (Computed && !Sentence.isEmpty())
        QGuiApplication::clipboard()->setText(Sentence);
}

void TfrmFilings::btnPrintClick()
{
    if (!Computed)
        return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Печать расчёта"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    PrintSheet(Sheet(), printer);
}

void TfrmFilings::btnPdfClick()
{
    if (!Computed)
        return;
    QString fileName = ChoosePdfFile ? ChoosePdfFile() : QString();
    if (fileName.isEmpty())
        return;
    if (!fileName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        fileName += QStringLiteral(".pdf");
    WriteSheetPdf(Sheet(), fileName);
    lblNote->setText(QStringLiteral("Расчёт сохранён: ") + fileName);
}

void TfrmFilings::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    edtSearch->setFocus(Qt::ActiveWindowFocusReason);
    if (SettingsError)
        QTimer::singleShot(0, this, [this] {
            RunGuarded(this, [this] { std::rethrow_exception(std::exchange(SettingsError, nullptr)); });
        });
}

void TfrmFilings::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Written once the size has settled, not on every step of a drag.
    if (WriteSettings && isVisible())
        SizeTimer->start();
}

void TfrmFilings::hideEvent(QHideEvent *event)
{
    // Closed (or Escape) before the size settled: written now.
    if (SizeTimer->isActive()) {
        SizeTimer->stop();
        RunGuarded(this, [this] { FlushSize(); });
    }
    QDialog::hideEvent(event);
}

void TfrmFilings::FlushSize()
{
    FilingsSettings::WriteSize(size());
}

bool TfrmFilings::eventFilter(QObject *watched, QEvent *event)
{
    // Up and Down in the search move the highlight in the list.
    if (watched == edtSearch && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down || key->key() == Qt::Key_PageUp
            || key->key() == Qt::Key_PageDown) {
            QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text());
            QCoreApplication::sendEvent(lstFilings, &copy);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
