// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/ProgramFolder.h"
#include "catalogue/RecentAndFavourites.h"
#include "catalogue/TitleList.h"

#include <QMainWindow>
#include <QPersistentModelIndex>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class Anchors;
class BackgroundWorker;
class Catalogue;
class CatalogueArchive;
class QueryMirror;
class QuickOpenBox;
class SearchResults;
struct ContentSearchJob;
struct FoundTitles;
class CheatView;
class ClickLabel;
class FindBar;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class QToolButton;
class SystemStatus;
class TitleListView;
class TfrmSearchAll;

// The main window: platform choice, title list, cheat view, search and editing.
class TfrmPel : public QMainWindow
{
    Q_OBJECT
public:
    // A main window over the program's one catalogue (made in main(), or by a test) and its
    // program folder; the catalogue outlives every window.
    explicit TfrmPel(Catalogue &catalogue, QWidget *parent = nullptr);
    ~TfrmPel() override;

    const ProgramFolder &programFolder() const { return m_folder; }
    Catalogue &catalogue() const { return m_catalogue; }
    // The status source of Timer1Timer (tests install a fixed one; not owned).
    void SetSystemStatus(const SystemStatus *status);
    // Windows opened with the icon's double-click.
    const std::vector<std::unique_ptr<TfrmPel>> &secondaryWindows() const { return m_secondary; }
    bool isFirstWindow() const { return m_isFirst; }
    // The "Search All Platforms" window of this main window, once opened.
    TfrmSearchAll *searchAllWindow() const { return m_searchAll; }
    // A row of that window opened: chooses platform as the user would, selects title and shows
    // its text with what the search matched highlighted.
    void ShowFoundTitle(int platform, const QByteArray &title, const QString &query, bool exactPhrase);
    // Going to any game by a few letters of its title (Ctrl+P).
    QuickOpenBox *quickOpen() const { return m_quickOpen; }
    // This window's content search runs: no platform can be chosen.
    bool IsSearching() const;
    // The platform and title the view shows, or no platform.
    GameRef ShownGame() const;
    // Copies the cheat under the caret, or under at (a point of the view's viewport).
    void CopyThisCheat(const std::optional<QPoint> &at = std::nullopt);
    // Stars or un-stars the title shown.
    void StarShownTitle();

    // The design's outer size is the client area plus the frame of the system it was
    // drawn on; the minimum is kept on the client area with that difference.
    static constexpr QSize DesignClientSize{852, 587};
    static constexpr QSize FrameExtra{16, 38};
    static constexpr QSize MinimumOuterSize{841, 567};
    static QString FormatUptime(uint32_t ms);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    // Window and header band
    void FormResize();
    void Timer1Timer();
    void IconDblClick();
    void Label2DblClick();
    void Button6Click();
    void Button1Click22();
    void btnAllPlatformsClick();
    // Platform choice and lookup
    void CmbCatChange(QObject *sender);
    // A platform picked in CmbCat, once unsaved changes of the view may go.
    void CmbCatChosen();
    void Button2Click();
    void JudulClick();
    // Searching
    void btnSearchClick();
    void rbATClick(QObject *sender);
    void SBLWorkComplete(bool cancelled);
    // Editing the user's texts, export and view options, header wrapping
    void btnAddClick();
    void btnEditClick();
    void btnSaveClick();
    void btnCancelClick();
    void btnDelClick();
    void BitBtn1Click();
    void BitBtn2Click();
    void WWClick();
    void TitleDblClick();
    // Context menus of the cheat view and the title list
    void InfoContextMenu(const QPoint &at);
    void JudulContextMenu(const QPoint &at);

private:
    // The entries of each context menu, in one place per menu; the find and search-all
    // entries stand in both.
    void FillInfoMenu(QMenu &menu, const QPoint &at);
    void FillJudulMenu(QMenu &menu);
    void AddFindEntries(QMenu &menu);
    void AddSearchAllEntry(QMenu &menu);
    // Starring the shown title and going to any game.
    void AddGameEntries(QMenu &menu);
    // The hidden maintenance action over the LINE folder.
    void WrapHeaderLines();
    void Init();
    // Building the window, then connecting its events.
    void BuildHeader(QWidget *client, Anchors *anchors);
    void BuildPage(QWidget *page, Anchors *anchors);
    void BuildStatusBar();
    void SetTabOrder();
    void wireEvents();
    // Start-up
    void FormCreate();
    void LoadGame();
    void SetCueBanner(QLineEdit *edit, const QString &text);
    // Controls that are read on the UI thread only
    int SelectedPlatform() const;
    QByteArray SelectedPlatformName() const;
    void SetCount();
    void PlaceJJ();
    void OnFirstClose();
    // Asks before unsaved changes of the view would be lost; true when the caller goes on.
    bool ConfirmDiscardShownText();
    void SetUpQuickOpen();
    // Searching
    void TitleSearch();
    bool txtSearchKeyPress(int key);
    // Work thread: the content search over the job the click took; reads no control.
    void SBLWork(BackgroundWorker *worker);
    void SearchFound(const FoundTitles &batch);
    void ShowSearchHits(const QByteArray &title);
    // What the find bar highlights in a text found by a content search of query.
    static QStringList SearchHitWords(const QString &query, bool byPhrase);
    QByteArray SearchText() const;
    // Stops this window's search and those of the windows it opened, waiting for them.
    void StopSearches();

    // The archive, the 42 title lists and the source rule, shared by every main window.
    Catalogue &m_catalogue;
    ProgramFolder m_folder;
    bool m_isFirst = false;
    // The status panels were read once as the window first showed.
    bool m_statusShown = false;
    // The platform title list; never shown.
    TitleList lstSearch;
    // What the view shows: the platform of the last refresh and the title of the last click.
    int m_shownPlatform = -1;
    QPersistentModelIndex m_shownTitle;
    const SystemStatus *m_status = nullptr;
    std::vector<std::unique_ptr<TfrmPel>> m_secondary;
    // The content search: the worker, the search box as the worker reads it, the matches
    // on their way to Judul, and what the running search works on.
    BackgroundWorker *SBL = nullptr;
    std::unique_ptr<QueryMirror> m_query;
    SearchResults *m_found = nullptr;
    std::unique_ptr<ContentSearchJob> m_searchJob;
    // The reader the running search reads, held until it has ended.
    std::shared_ptr<CatalogueArchive> m_searchArchive;
    // Searching every platform at once; made on first use.
    TfrmSearchAll *m_searchAll = nullptr;
    QuickOpenBox *m_quickOpen = nullptr;
    bool m_searchExact = true;
    QString m_searchPhrase;

public:
    // Controls, named as designed (tests and the accessibility tree find them by name).
    QFrame *back = nullptr;
    ClickLabel *Icon = nullptr;
    ClickLabel *Title = nullptr;
    QLabel *cpr = nullptr;
    ClickLabel *Label2 = nullptr;
    QPushButton *Button6 = nullptr;
    QPushButton *Button1 = nullptr;
    QToolButton *btnAllPlatforms = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *shtLL = nullptr;
    QLabel *Label3 = nullptr;
    QComboBox *CmbCat = nullptr;
    QCheckBox *chkDS = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *JJ = nullptr;
    TitleListView *Judul = nullptr;
    QLineEdit *txtSearch = nullptr;
    QPushButton *btnSearch = nullptr;
    QPushButton *Button2 = nullptr;
    QLabel *Label4 = nullptr;
    QRadioButton *rbAT = nullptr;
    QRadioButton *rbLyr = nullptr;
    QToolButton *lrcE = nullptr;
    QToolButton *lrcR = nullptr;
    QButtonGroup *lrcGroup = nullptr;
    QFrame *Bevel1 = nullptr;
    QLabel *labelP = nullptr;
    QCheckBox *WW = nullptr;
    CheatView *Info = nullptr;
    QToolButton *btnAdd = nullptr;
    QToolButton *btnDel = nullptr;
    QToolButton *btnEdit = nullptr;
    QToolButton *btnSave = nullptr;
    QToolButton *btnCancel = nullptr;
    QToolButton *BitBtn2 = nullptr;
    QToolButton *BitBtn1 = nullptr;
    QLabel *SBPanels[4] = {};
    QTimer *Timer1 = nullptr;
    // Finding inside the shown text (Ctrl+F, F3, Shift+F3).
    FindBar *m_findBar = nullptr;
};
