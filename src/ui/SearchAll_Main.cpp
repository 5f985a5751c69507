// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SearchAll_Main.h"

#include "FoundTitlesModel.h"
#include "FoundTitlesView.h"
#include "Pel_Main.h"
#include "RowFeeder.h"
#include "SentenceButtons.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueArchive.h"
#include "catalogue/TextCodec.h"
#include "catalogue/UserCheatStore.h"
#include "platform/BackgroundWorker.h"
#include "search/CatalogueSearch.h"
#include "search/ContentSearch.h"
#include "search/Matching.h"
#include "search/SearchResults.h"
#include "widgets/Controls.h"
#include "widgets/ErrorGuard.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>
#include <limits>

namespace {

const QString kSearch = QStringLiteral("Search");
const QString kStop = QStringLiteral("Stop");

// A tool tip stays one short line: the part of the line around its first hit.
constexpr qsizetype kTipLength = 90;
constexpr qsizetype kTipLead = 30;

QString Shortened(const QByteArray &line, const QList<QByteArray> &needles)
{
    const QByteArray lowered = AsciiLower(line);
    qsizetype hit = line.size();
    for (const QByteArray &needle : needles) {
        const qsizetype at = lowered.indexOf(needle);
        if (at >= 0)
            hit = std::min(hit, at);
    }
    QString shown = TextCodec::Decode(line);
    qsizetype hitAt = TextCodec::Decode(line.left(hit)).size();
    // Blanks before the text are not shown.
    qsizetype lead = 0;
    while (lead < shown.size() && shown[lead].isSpace())
        ++lead;
    shown = shown.mid(lead).trimmed();
    hitAt = std::max<qsizetype>(hitAt - lead, 0);
    const qsizetype start = hitAt > kTipLead ? hitAt - kTipLead : 0;
    QString tip = shown.mid(start, kTipLength);
    if (start > 0)
        tip.prepend(u'\u2026');
    if (start + kTipLength < shown.size())
        tip.append(u'\u2026');
    return tip;
}

} // namespace

TfrmSearchAll::TfrmSearchAll(TfrmPel *owner, Catalogue &catalogue)
    // A dialog-type window: the window manager keeps it with its main window (transient for it)
    // and over it; it stays non-modal and keeps the buttons of a window.
    : QWidget(owner, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint), m_owner(owner),
      m_catalogue(catalogue), m_job(std::make_unique<CatalogueSearchJob>())
{
    setObjectName(QStringLiteral("frmSearchAll"));
    setWindowTitle(QStringLiteral("Search All Platforms"));
    setWindowIcon(QIcon(QStringLiteral(":/pelorin/icons/searchall.svg")));
    setFont(DefaultFont());
    BuildLayout();

    SBL = new BackgroundWorker(this);
    SBL->setObjectName(QStringLiteral("SBLAll"));
    SBL->SetDialogParent(this);
    SBL->SetWork([this](BackgroundWorker &worker) { SBLWork(&worker); });
    for (SearchResults *&carrier : m_carriers) {
        carrier = new SearchResults(this);
        // Platforms come one after the other: a carrier that held its batch back would let the
        // next platform's rows come first. The feeder gathers the small batches instead.
        carrier->SetDeliveryInterval(0);
    }
    m_feeder = new RowFeeder([this](int platform, const FoundTitles &batch) { m_found->Add(platform, batch); }, this);
    wireEvents();
}

TfrmSearchAll::~TfrmSearchAll()
{
    // The work reads this window's job and carriers: it ends before they go.
    StopAndWait();
}

void TfrmSearchAll::BuildLayout()
{
    txtSearchAll = new QLineEdit(this);
    txtSearchAll->setObjectName(QStringLiteral("txtSearchAll"));
    txtSearchAll->setMaxLength(std::numeric_limits<int>::max());
    txtSearchAll->setPlaceholderText(QStringLiteral("Type Cheat content here!"));
    txtSearchAll->setAccessibleName(QStringLiteral("Search"));

    lrcE = new QToolButton(this);
    lrcE->setObjectName(QStringLiteral("lrcAllE"));
    lrcR = new QToolButton(this);
    lrcR->setObjectName(QStringLiteral("lrcAllR"));
    lrcGroup = SetUpSentenceButtons(this, lrcE, lrcR);
    lrcE->setFixedSize(23, 22);
    lrcR->setFixedSize(23, 22);

    btnSearchAll = new QPushButton(kSearch, this);
    btnSearchAll->setObjectName(QStringLiteral("btnSearchAll"));
    btnSearchAll->setFont(DefaultFont(true));

    m_found = new FoundTitlesModel(this);
    m_found->SetTipSource([this](int platform, const QByteArray &title) { return TipOf(platform, title); });
    lstFound = new FoundTitlesView(this);
    lstFound->setObjectName(QStringLiteral("lstFound"));
    lstFound->setAccessibleName(QStringLiteral("Found titles"));
    lstFound->setModel(m_found);
    lstFound->setSelectionMode(QAbstractItemView::SingleSelection);
    lstFound->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstFound->setTextElideMode(Qt::ElideRight);
    lstFound->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    lblSummary = new QLabel(this);
    lblSummary->setObjectName(QStringLiteral("lblSummary"));

    auto *searchRow = new QHBoxLayout;
    searchRow->setSpacing(4);
    searchRow->addWidget(txtSearchAll, 1);
    searchRow->addWidget(lrcE);
    searchRow->addWidget(lrcR);
    searchRow->addWidget(btnSearchAll);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(6);
    column->addLayout(searchRow);
    column->addWidget(lstFound, 1);
    column->addWidget(lblSummary);
    setTabOrder(txtSearchAll, btnSearchAll);
    setTabOrder(btnSearchAll, lstFound);
    setTabOrder(lstFound, lrcE);
    setTabOrder(lrcE, lrcR);
    resize(560, 420);
}

void TfrmSearchAll::wireEvents()
{
    // The key that opened the window brings its focus back to the box.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F), this), &QShortcut::activated, this,
            &TfrmSearchAll::FocusSearchBox);
    txtSearchAll->installEventFilter(this);
    lstFound->installEventFilter(this);
    connect(btnSearchAll, &QPushButton::clicked, this, [this] { Guarded(this, [&] { btnSearchAllClick(); }); });
    connect(txtSearchAll, &QLineEdit::returnPressed, this, [this] { Guarded(this, [&] { btnSearchAllClick(); }); });
    // Enter on a row and a double-click both activate it.
    connect(lstFound, &FoundTitlesView::activated, this,
            [this](const QModelIndex &index) { Guarded(this, [&] { lstFoundActivated(index); }); });
    connect(SBL, &BackgroundWorker::workComplete, this,
            [this](bool cancelled) { Guarded(this, [&] { SBLWorkComplete(cancelled); }); });
    for (int k = 0; k < PlatformTable::Count; ++k)
        connect(m_carriers[size_t(k)], &SearchResults::found, this,
                [this, k](const FoundTitles &batch) { m_feeder->Add(k, batch); });
    connect(m_feeder, &RowFeeder::drained, this, [this] { Guarded(this, [&] { RowsDrained(); }); });
}

void TfrmSearchAll::FocusSearchBox()
{
    txtSearchAll->setFocus(Qt::ShortcutFocusReason);
    txtSearchAll->selectAll();
}

bool TfrmSearchAll::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier)
        return QWidget::eventFilter(watched, event);
    // Down from the box goes to the results, Up from their first row back to the box.
    if (watched == txtSearchAll && key->key() == Qt::Key_Down && m_found->Count() > 0) {
        lstFound->setFocus(Qt::TabFocusReason);
        if (!lstFound->currentIndex().isValid())
            lstFound->setCurrentIndex(m_found->index(0));
        return true;
    }
    if (watched == lstFound && key->key() == Qt::Key_Up &&
        (!lstFound->currentIndex().isValid() || lstFound->currentIndex().row() == 0)) {
        FocusSearchBox();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool TfrmSearchAll::IsSearching() const
{
    return SBL->IsBusy() || m_ending;
}

void TfrmSearchAll::StopAndWait()
{
    if (SBL)
        SBL->StopAndWait();
    // Rows still on their way have no one to go to.
    if (m_feeder)
        m_feeder->Clear();
    if (m_ending)
        EndSearch(true);
}

QString TfrmSearchAll::Summary(int titles, int platforms, qint64 milliseconds, bool completed)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QString text =
        QStringLiteral("%1 %2 in %3 %4, %5 s")
            .arg(english.toString(titles), titles == 1 ? QStringLiteral("title") : QStringLiteral("titles"),
                 english.toString(platforms), platforms == 1 ? QStringLiteral("platform") : QStringLiteral("platforms"),
                 QString::number(double(milliseconds) / 1000.0, 'f', 2));
    return completed ? text : QStringLiteral("Stopped: ") + text;
}

void TfrmSearchAll::btnSearchAllClick()
{
    if (SBL->IsBusy()) {
        // What was found so far stays listed.
        btnSearchAll->setText(kSearch);
        SBL->RequestCancellation();
        return;
    }
    if (m_ending) {
        // The search has ended and its last rows are going in: they stop where they are.
        m_feeder->Clear();
        EndSearch(true);
        return;
    }
    m_feeder->Clear();
    m_found->Clear();
    {
        std::lock_guard locker(m_listedLock);
        m_listed.reset();
    }
    lblSummary->clear();
    m_query = txtSearchAll->text();
    m_exact = lrcE->isChecked();
    *m_job = CatalogueSearchJob{{},
                                m_catalogue.folder(),
                                m_catalogue.Archive(),
                                TextCodec::Encode(m_query),
                                m_exact,
                                0,
                                CatalogueSearch::DefaultPiecesAtOnce()};
    // The rows' order is worked out on the search's threads.
    m_job->places = true;
    for (SearchResults *carrier : m_carriers)
        carrier->Begin();
    btnSearchAll->setText(kStop);
    lrcE->setEnabled(false);
    lrcR->setEnabled(false);
    m_clock.start();
    SBL->Start();
}

void TfrmSearchAll::SBLWork(BackgroundWorker *worker)
{
    const auto cancelled = [worker] { return worker->TakeCancellation(); };
    // An error's box comes before the completion: the time of a failed search is taken here,
    // so the box is not counted.
    const auto timed = qScopeGuard([this, raised = std::uncaught_exceptions()] {
        m_searchMs = m_clock.elapsed();
        m_failed = std::uncaught_exceptions() > raised;
    });
    m_job->lists = m_catalogue.ListEveryPlatform();
    {
        std::lock_guard locker(m_listedLock);
        m_listed = m_job->lists;
    }
    CatalogueSearch(
        *m_job, cancelled,
        [this](int platform, FoundTitles &&batch) { m_carriers[size_t(platform)]->Push(std::move(batch)); },
        [worker] { return worker->IsCancellationRequested(); })
        .Run();
}

void TfrmSearchAll::SBLWorkComplete(bool cancelled)
{
    // Every row has arrived; those still going in are listed before the search counts as ended.
    for (SearchResults *carrier : m_carriers)
        carrier->Flush();
    m_ending = true;
    m_endedCancelled = cancelled;
    m_feeder->Finish();
    if (m_feeder->IsIdle())
        EndSearch(cancelled);
}

void TfrmSearchAll::RowsDrained()
{
    if (m_ending)
        EndSearch(m_endedCancelled);
}

void TfrmSearchAll::EndSearch(bool cancelled)
{
    m_ending = false;
    btnSearchAll->setText(kSearch);
    lrcE->setEnabled(true);
    lrcR->setEnabled(true);
    // The user's time: the click until the last row is drawn.
    if (!m_failed) {
        lstFound->viewport()->repaint();
        m_searchMs = m_clock.elapsed();
    }
    lblSummary->setText(Summary(m_found->Count(), m_found->PlatformCount(), m_searchMs, !cancelled));
    // The reader is the catalogue's again; the tool tips read the one it holds.
    m_job->archive.reset();
}

void TfrmSearchAll::lstFoundActivated(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const int row = index.row();
    m_owner->ShowFoundTitle(m_found->PlatformAt(row), m_found->TitleAt(row), m_query, m_exact);
}

QString TfrmSearchAll::TipOf(int platform, const QByteArray &title)
{
    std::shared_ptr<const EveryPlatformTitles> listed;
    {
        std::lock_guard locker(m_listedLock);
        listed = m_listed;
    }
    if (!listed || !PlatformTable::IsValid(platform))
        return {};
    const CheatSource source = (*listed)[size_t(platform)].SourceOf(m_catalogue.folder(), title);
    const QList<QByteArray> needles = MatchedNeedles(TextCodec::Encode(m_query), m_exact && !source.isUserFile());
    QByteArray text;
    // A tool tip is no action of the user's: a text gone since the search shows no line,
    // and the error shows when the row is opened.
    try {
        text = source.isUserFile() ? UserCheatStore::ReadBytes(source.path)
                                   : m_catalogue.Archive()->ReadEntryText(source.entryName);
    } catch (const std::exception &) {
        return {};
    }
    const QByteArray line = CatalogueSearch::FirstMatchingLine(text, needles);
    return line.isEmpty() ? QString() : Shortened(line, needles);
}

void TfrmSearchAll::keyPressEvent(QKeyEvent *event)
{
    // Esc that no control takes closes the window, as it closes a dialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TfrmSearchAll::closeEvent(QCloseEvent *event)
{
    // Closed, the window only hides; a search in it has no one to show its rows to.
    SBL->RequestCancellation();
    event->accept();
}
