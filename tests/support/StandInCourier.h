// A stand-in courier for the tests of the courier runs: registered for a
// courier id the test chooses, it answers what the test sets and records every
// call. A booking behaves as a real courier's: the tracking number and stamp
// are added to the order's lists, a label file is moved into the site's CRIMG
// folder and the courier's label count grows.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/FileHelpers.h"
#include "core/LabelImagePaths.h"
#include "couriers/framework/CourierBase.h"
#include "couriers/framework/LabelFiles.h"
#include "couriers/framework/ShipmentStamps.h"
#include "platform/File.h"

class CStandInCourier;

struct StandInCourierCall {
    CString operation;  // "SendOrders", "CancelShipment", "CanPrintLabelsNow", "IsBatchFull"
    long orderSeq = 0;
    CString argument;  // the reference of a cancel, the run order list of a send
};

// What the stand-in answers; "%ld" in the texts of a send stands for the order number.
struct StandInCourierScript {
    CString name = "Stand-in Courier";
    bool transliterate = false, encode = false;
    // SendOrders: an empty reference is a failed booking with the error text.
    CString trackingNumber = "TRK%ld";
    CString reference = "REF%ld";
    CString errorText;
    // The label: a copy of this file, or a small PNG when empty; none with writeLabel off.
    bool writeLabel = true;
    CString labelSource;
    bool skipped = false;
    bool shipAfterSending = false;
    // Runs inside SendOrders before the answer is made (may change the script or the courier).
    std::function<void(CStandInCourier&)> onSend;
    int cancelResult = 0;
    CString cancelMessage = "Cancelled";
    bool canPrintLabelsNow = true;
    bool batchFull = false;
    int batchFlagClears = 0;
    int made = 0;  // couriers built
    std::vector<StandInCourierCall> calls;

    int CountCalls(const char* operation) const {
        int n = 0;
        for (const StandInCourierCall& call : calls) n += call.operation == operation;
        return n;
    }
};

class CStandInCourier : public CCourierBase {
public:
    CStandInCourier(CSubstData& row, int courierId, std::shared_ptr<StandInCourierScript> script)
        : CCourierBase(row, courierId), m_script(std::move(script)) {
        ++m_script->made;
        PrepareShipmentTexts(m_script->transliterate, m_script->encode);
    }

    CString SendOrders(CString& uniqueReference, CString& labelImage, CString& errorText) override {
        StandInCourierScript& s = *m_script;
        s.calls.push_back({"SendOrders", GetOrderSeq(), m_strRunOrderList});
        if (s.onSend) s.onSend(*this);
        m_bSkipped = s.skipped;
        m_bShipAfterSending = s.shipAfterSending;
        CString tracking = Fill(s.trackingNumber), reference = Fill(s.reference);
        uniqueReference = reference;
        labelImage.Empty();
        errorText = s.errorText;
        if (reference.IsEmpty()) return CString();
        if (!m_details.stamps.empty()) m_details.trackingNumbers += ",";
        m_details.trackingNumbers += tracking.GetString();
        m_details.stamps = AppendBracketedText(m_details.stamps.c_str(), MakeShipmentStamp(reference)).GetString();
        if (s.writeLabel) {
            CString folder = GetLabelImagePath("x.png", 1);
            folder = folder.Left(folder.GetLength() - 5);
            CreateFolderPath(folder + "x", true);
            CString received = folder + "received.png";
            if (s.labelSource.IsEmpty()) WriteFileText(received, SmallPng());
            else CopyFile(s.labelSource, received, FALSE);
            labelImage = GetFileNameFromPath(MakeLabelFileName(received, false));
        }
        IncrementLabelCount();
        return tracking;
    }
    int CancelShipment(CString& message, const CString& reference) override {
        m_script->calls.push_back({"CancelShipment", GetOrderSeq(), reference});
        message = m_script->cancelMessage;
        if (m_script->cancelResult == 0) DecrementLabelCount();
        return m_script->cancelResult;
    }
    CString GetCourierName() override { return m_script->name; }
    bool CanPrintLabelsNow() override {
        m_script->calls.push_back({"CanPrintLabelsNow", GetOrderSeq(), ""});
        return m_script->canPrintLabelsNow;
    }
    bool IsBatchFull(long& failures) override {
        CString count;
        count.Format("%ld", failures);
        m_script->calls.push_back({"IsBatchFull", GetOrderSeq(), count});
        return m_script->batchFull;
    }

    ShipmentDetails& Details() { return m_details; }
    void PrepareTexts(bool transliterate, bool encode) { PrepareShipmentTexts(transliterate, encode); }
    using CCourierBase::m_strLabelFiles;

    // A 1x1 white PNG.
    static CString SmallPng() {
        static const unsigned char png[] = {
            0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
            0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53, 0xDE, 0x00, 0x00, 0x00,
            0x0C, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xFF, 0xFF, 0x3F, 0x00, 0x05, 0xFE, 0x02, 0xFE, 0x0D,
            0xEF, 0x46, 0xB8, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
        return CString(reinterpret_cast<const char*>(png), static_cast<int>(sizeof png));
    }

private:
    CString Fill(const CString& format) const {
        CString number, text = format;
        number.Format("%ld", static_cast<long>(GetOrderSeq()));
        text.Replace("%ld", number);
        return text;
    }
    std::shared_ptr<StandInCourierScript> m_script;
};

// Registers the stand-in for the courier id (replacing that id's maker) and
// gives its script; the maker stays until replaced or RemoveStandInCourier.
inline std::shared_ptr<StandInCourierScript> InstallStandInCourier(int courierId) {
    auto script = std::make_shared<StandInCourierScript>();
    RegisterCourierMaker(
        courierId, [courierId, script](CSubstData& row) { return new CStandInCourier(row, courierId, script); },
        [script] { ++script->batchFlagClears; });
    return script;
}

inline void RemoveStandInCourier(int courierId) { RegisterCourierMaker(courierId, nullptr); }
