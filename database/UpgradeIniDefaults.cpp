// The settings-file defaults of the schema upgrade: the print templates
// ("QW_TarvelloTemplates.ini"), import types ("QW_Types.ini") and courier
// services ("QW_CourierUsrFields.ini") that numbered steps and every run add.
#include "database/UpgradeIniDefaults.h"

#include <memory>

#include "core/ErrorReport.h"
#include "core/ImportTypes.h"
#include "core/IniFile.h"

namespace {

// Every write goes straight to the file: no cache, no fast mode.
std::unique_ptr<CIniCache> OpenIni(const char* file) { return std::make_unique<CIniCache>(file, true, false, false); }

// One [Invoice <number>] section of the templates file. The type may name several uses separated
// by commas, as in "Invoice,Packing List". The struct holds plain pointers, so it suits the string
// literals used here and not text built at run time.
struct Template {
    int number;
    const char* name;
    const char* type;
    const char* file;
    const char* paper;
};

// Sets the four keys of the section without looking at what is there, so number 12 replaces Name,
// Type, File and PaperType of [Invoice 12]. A caller that must keep existing entries tests with
// IsMissing first.
void WriteTemplate(CIniCache& ini, const Template& t) {
    CString section;
    section.Format("Invoice %d", t.number);
    ini.WriteString(section, "Name", t.name);
    ini.WriteString(section, "Type", t.type);
    ini.WriteString(section, "File", t.file);
    ini.WriteString(section, "PaperType", t.paper);
}

// Numbers the names consecutively from first: 17 with eight names writes Type17 to Type24.
// Existing keys of those numbers are replaced, so a new list has to start after the last number
// already given out.
void WriteTypes(CIniCache& ini, int first, std::initializer_list<const char*> names) {
    int n = first;
    for (const char* name : names) {
        CString key;
        key.Format("Type%d", n++);
        ini.WriteString("Import", key, name);
    }
    ClearImportTypes();  // the list is read again with the new types
}

// [CourierN] IDfrom to IDto, each "1".
void WriteServices(CIniCache& ini, int courier, int from, int to) {
    CString section;
    section.Format("Courier%d", courier);
    // Both ends are included: 204 to 207 writes four keys, and equal ends write just one.
    for (int id = from; id <= to; ++id) {
        CString key;
        key.Format("ID%d", id);
        ini.WriteString(section, key, "1");
    }
}

// An entry that is present but empty counts as missing. Any other value, "0" included, counts as
// present, so an entry set to "0" doesn't cause its block to be written again.
bool IsMissing(CIniCache& ini, const char* section, const char* key) {
    CString value;
    return !ini.GetString(section, key, value) || value.IsEmpty();
}

// Gives twelve template sections their paper type, and replaces Type or Name only in the rows that
// carry one.
void WriteStep27(CIniCache& ini) {
    struct Paper {
        const char* section;
        const char* paper;
        const char* type;
        const char* name;
    };
    const Paper papers[] = {
        {"Packing List 1", "IntLab", nullptr, nullptr},
        {"Invoice 1", "IntLab", nullptr, nullptr},
        {"Invoice 2", "Avery", "Invoice,Packing List", nullptr},
        {"Invoice 3", "Avery", "Invoice,Packing List", nullptr},
        {"Invoice 4", "Standard", nullptr, nullptr},
        {"Invoice 5", "IntLab", nullptr, nullptr},
        {"Invoice 6", "IntLab", nullptr, "Invoice with Single Large Label (AP4)"},
        {"Invoice 7", "Avery", "Invoice,Packing List", nullptr},
        {"Invoice 8", "IntLab", nullptr, "Invoice with Two Integrated Labels and Item Images"},
        {"Invoice 9", "IntLab", nullptr, nullptr},
        {"Invoice 10", "IntLab", nullptr, nullptr},
        {"Invoice 11", "Avery", "Invoice,Packing List", nullptr},
    };
    for (const Paper& p : papers) {
        ini.WriteString(p.section, "PaperType", p.paper);
        // A null leaves the key as the file has it: the row of Invoice 6 sets PaperType and Name
        // but doesn't touch Type.
        if (p.type) ini.WriteString(p.section, "Type", p.type);
        if (p.name) ini.WriteString(p.section, "Name", p.name);
    }
    // Packing List 1 must stay out of this list, as the table above has just given it its paper
    // type.
    for (const char* old : {"Packing List 2", "Packing List 3", "Packing List 4", "Packing List 5"})
        ini.DeleteEntry(old, "");
}

}  // namespace

// Writes without testing for existing entries, so running a step again puts its defaults back over
// later edits. An exception ends here and is only reported: the caller gets no sign that the
// step's entries are incomplete.
void WriteStepIniDefaults(int step) {
    try {
        // WriteIniDefaultBlocks sets -1361 instead, which tells the two functions apart when an
        // error is handled. The code stays set after a normal return.
        g_nErrorCode = -1360;
        switch (step) {
        // The temporary settings object lives until the end of this statement, so it is still
        // there for the whole of WriteStep27.
        case 27: WriteStep27(*OpenIni(UPGRADE_TEMPLATES_FILE)); break;
        case 32:
            WriteTemplate(*OpenIni(UPGRADE_TEMPLATES_FILE),
                          {12, "Invoice with Single Large Label (AP4) and Item Images", "Invoice",
                           "DispatchNoteImages.html", "IntLab"});
            break;
        case 35: {
            // One object serves both templates and is destroyed at the closing brace. The braces
            // are needed, because the jump to a later case may not pass the initialisation of a
            // variable still in scope.
            auto ini = OpenIni(UPGRADE_TEMPLATES_FILE);
            WriteTemplate(*ini, {13, "Dymo Label", "Invoice,Packing List", "InvoiceDymoBasic.html", "Other"});
            WriteTemplate(*ini, {14, "Dymo Label with Item SKUs", "Invoice,Packing List", "InvoiceDymo.html", "Other"});
            break;
        }
        case 36:
            // Eight names from 17 fill Type17 to Type24; WriteIniDefaultBlocks goes on at Type25.
            // A name added here would collide with that block.
            WriteTypes(
                *OpenIni(TVLO_TYPES_FILE), 17,
                {"Oxatis", "Paypal", "Magento", "ekmPowershop", "Pinnacle Cart", "Shopify", "WooCommerce", "Groupon"});
            break;
        case 44:
            WriteTemplate(*OpenIni(UPGRADE_TEMPLATES_FILE), {15, "Invoice with Integrated Courier Label (CL1)",
                                                             "Invoice", "DispatchNoteCL.html", "IntLab"});
            break;
        case 47: {
            auto ini = OpenIni(UPGRADE_TEMPLATES_FILE);
            WriteTemplate(*ini,
                          {16, "Invoice with Integrated 6 x 4 Label (CL1)", "Invoice", "InvoiceCL1.html", "IntLab"});
            WriteTemplate(*ini, {17, "Packing List with Integrated 6 x 4 Label (CL1)", "Packing List",
                                 "PackingListCL1.html", "IntLab"});
            WriteTemplate(*ini, {18, "PPI Address 1st label and Invoice 6 x 4 or 4 x 4 Labels", "Invoice",
                                 "PPIAndInvoice.html", "Other"});
            WriteTemplate(*ini,
                          {19, "Courier Label and Invoice 6 x 4 Labels", "Invoice", "LabelAndInvoice.html", "Other"});
            break;
        }
        default: break;
        }
    } catch (...) {
        ReportCurrentException();
    }
}

// Each block has its own test, so on a file that is up to date this only reads. An exception skips
// all the blocks after it; those are tested again on the next run.
void WriteIniDefaultBlocks() {
    try {
        g_nErrorCode = -1361;
        auto couriers = OpenIni(UPGRADE_COURIER_SERVICES_FILE);
        auto templates = OpenIni(UPGRADE_TEMPLATES_FILE);
        auto types = OpenIni(TVLO_TYPES_FILE);
        // This one key stands for couriers 3 to 8. It is written after those of couriers 3 and 4,
        // so a run that stops before reaching it writes them again next time.
        if (IsMissing(*couriers, "Courier5", "ID208")) {
            WriteServices(*couriers, 3, 183, 203);
            WriteServices(*couriers, 4, 204, 207);
            // The service id follows from the courier number: courier 5 gets ID208 and courier 8
            // gets ID211. Couriers 9 to 12 carry the same row on with ID212 to ID215 below.
            for (int c = 5; c <= 8; ++c) WriteServices(*couriers, c, 203 + c, 203 + c);
        }
        if (IsMissing(*templates, "Invoice 20", "Name"))
            WriteTemplate(*templates,
                          {20, "Small Address Label Printer", "Invoice,Packing List", "LabelPrinter.html", "Other"});
        // One test covers both templates: while Invoice 21 has a name, Invoice 22 isn't looked at.
        if (IsMissing(*templates, "Invoice 21", "Name")) {
            WriteTemplate(*templates, {21, "Packing List with small Integrated Label (IL1)", "Packing List",
                                       "PackingListIL1.html", "IntLab"});
            WriteTemplate(*templates, {22, "Packing List with Large Integrated Label (AP4)", "Packing List",
                                       "PackingListAP4.html", "IntLab"});
        }
        if (IsMissing(*couriers, "Courier9", "ID212"))
            for (int c = 9; c <= 12; ++c) WriteServices(*couriers, c, 203 + c, 203 + c);
        // A key of [CouriersSetup] that marks the block as done, and the courier section and id
        // range (both ends included) that go with it.
        struct SetupBlock {
            const char* key;
            int courier, from, to;
        };
        // The last row adds to courier 5, which has ID208 from the first block, so its section
        // then holds ID208 and ID397 to ID419.
        const SetupBlock setups[] = {{"UKMail", 13, 216, 292},
                                     {"ParcelHub", 14, 293, 295},
                                     {"MyHermes", 15, 393, 396},
                                     {"AmazonShipping", 5, 397, 419}};
        for (const SetupBlock& b : setups) {
            if (!IsMissing(*couriers, "CouriersSetup", b.key)) continue;
            couriers->WriteString("CouriersSetup", b.key, "1");
            WriteServices(*couriers, b.courier, b.from, b.to);
        }
        // Five names from 25 fill Type25 to Type29, directly after the types of step 36.
        if (IsMissing(*types, "Import", "Type25"))
            WriteTypes(*types, 25, {"OnBuy", "Etsy", "ASOS", "Weebley", "Flubit"});
        if (IsMissing(*couriers, "CouriersSetup", "ClickAndDrop")) {
            couriers->WriteString("CouriersSetup", "ClickAndDrop", "1");
            // These ids have gaps, so each is passed as a range of one: 465 to 465 writes only
            // ID465 of [Courier16].
            for (int id : {465, 466, 467, 471, 474, 483}) WriteServices(*couriers, 16, id, id);
        }
        const Template later[] = {
            {23, "Invoice with Integrated Courier Label (S16)", "Invoice", "DispatchNoteCLR.html", "IntLab"},
            {24, "Invoice with Integrated 6 x 4 Label (S16)", "Invoice", "InvoiceCL1R.html", "IntLab"},
            {25, "Packing List with Integrated 6 x 4 Label (S16)", "Packing List", "PackingListCL1R.html", "IntLab"},
        };
        for (const Template& t : later) {
            CString section;
            // Must build the same section name as WriteTemplate, or the test would look at one
            // section and the write go to another. Unlike Invoice 21 and 22, each of these
            // templates is tested by itself.
            section.Format("Invoice %d", t.number);
            if (IsMissing(*templates, section, "Name")) WriteTemplate(*templates, t);
        }
        // Here the offset is 93: courier 17 gets ID110 and courier 21 gets ID114.
        if (IsMissing(*couriers, "Courier17", "ID110"))
            for (int c = 17; c <= 21; ++c) WriteServices(*couriers, c, 93 + c, 93 + c);
    } catch (...) {
        ReportCurrentException();
    }
}
