// CCourierOptions: the "Couriers" page (6284) of the options sheet and of the
// courier setup sheet: the ordered courier rules, the courier defaults sheet
// and the settings of the courier runs and labels.
#pragma once

#include <memory>
#include <vector>

#include "core/ui/ColourLabel.h"
#include "couriers/framework/CourierRules.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/PropertyPage.h"

// The page's settings, all in the product key itself.
struct CourierOptionsSettings {
    int runRulesOnImport = 0;   // AutoRunCRulesOnImport
    int sendOnImport = 0;       // AutoRunCouriersOnImport
    int logIntoOrder = 1;       // LogCourierDetailsIntoOrder
    int logIntoOrder2 = 1;      // LogCourierDetailsIntoOrder2
    int dontReprint = 1;        // DontPrintLabelIfPrinted
    int showDetails = 1;        // OnlyShowCourierErrors
    int confirmActions = 1;     // ConfirmAllCourierActions
    int printAfterSend = 0;     // PrintLabelAfterCourierSubmit
    int printInBatches = 1;     // LbPrintInBatches
    CString batchSize = "5";    // LbPrintInBatchesNum
    int miniPackingList = 0;    // PrintMiniPackingList
    int multipleLabels = 0;     // MultipleCourierLabels
    int adhocLabels = 0;        // AdhocCourierLabels
    int stationery = 0;         // CourierStationeryToUse: 0 labels, 1 integrated labels
    void Load();
    void Save() const;
};

class CCourierOptions : public CPropertyPage {
public:
    // Reads the settings.
    CCourierOptions();
    ~CCourierOptions() override;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnSetActive() override;
    void OnMoveUp();
    void OnMoveDown();
    void OnAddRule();
    void OnDeleteRule();
    void OnEditRule();
    void OnSetupCouriers();
    void OnRuleDoubleClick(NMHDR* header, LRESULT* result);
    void OnRuleChanged(NMHDR* header, LRESULT* result);
    void UpdateControls();
    // The rules (when changed) as Rule1 onward in list order, then the settings.
    void SaveSettings();
    void FillRuleList();

    CourierOptionsSettings m_settings;
    // The page's position in the options sheet.
    int m_nPageNumber = 0;
    bool m_bRulesChanged = false;
    CListCtrl m_list;
    CColourLabel m_note;
    DECLARE_MESSAGE_MAP()

private:
    void MoveSelectedRule(int step);
    void ShowRule(int row, const CourierRule& rule);
    CourierRule* RuleOfRow(int row) const;
    // One record a row, freed with its row.
    std::vector<std::unique_ptr<CourierRule>> m_records;
    bool m_bInitialized = false;
};
