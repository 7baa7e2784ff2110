#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "comms/block_codec.h"
#include "comms/comm_base.h"
#include "comms/model_group.h"

class TfmSaveProgress;

// The link data module of every Samsung model: the block layer (block
// detector, request frames, received blocks, check values, data frames).
class TdmCommSam : public TdmCommBase, public comms::TSamHeaders {
    Q_OBJECT

public:
    explicit TdmCommSam(QObject *Parent = nullptr);

    serial::DataPacket adpSamBlk;

    // Fields, in order (the header fields come from TSamHeaders).
    std::uint8_t FNextCode = 0;
    TfmSaveProgress *FSaveForm = nullptr;
    tEcrPrg *FLogonPrg = nullptr;
    char FStatusChar = 0;
    std::uint8_t FCmd = 0;
    TStep FStatusCaller;
    TStep FClearCaller;
    TStep FCnsldtCaller;
    std::int16_t FLastBlk = 0;
    std::int16_t FCurBlk = 0;
    std::int16_t FRptLast = 0;
    std::int32_t FBlkRetries = 0;
    std::int32_t FCmdRetries = 0;
    std::int32_t FLogoIdx = 0;
    std::int32_t FRecvTotal = 0;
    std::int32_t FSendTotal = 0;
    std::string FFrame;
    std::string FExtra;
    std::string FReq;
    std::int32_t FRegCount = 0;
    bool FFileOpen = false;
    bool FToReadRpt = false;
    std::uint8_t ReqByte1 = 0;
    std::uint8_t ReqByte2 = 0;
    std::int16_t BlocksLeft = 0;
    std::int16_t BlockSeq = 0;
    char RptOneCode = '1';

    // The base set-up, then the block detector on the same port, its DLE
    // reading by the model group.
    void CreateLink(tMachine &Machine, serial::ComPort &Port, std::uint8_t SessionIdx, TNotifyTarget NotifyWnd,
                    TProgressLog &Memo) override;
    // The base abort, and the block detector's packets reach no step.
    void AbortLink() override;

    // Builds, frames and sends a request block; the state becomes PollSntCmnd,
    // or PollFailed when the port refuses. Then TmrBlock, adpSamBlk and adpNak
    // are enabled. A model of no group fails the exchange ("Bad Machine Type").
    void SendBlock(std::uint8_t Cmd, const std::string &Data, const std::string &Extra, std::uint8_t B1,
                   std::uint8_t B2, bool NoLogo);
    void adpSamBlkPacket(const std::string &Packet);
    void adpSamBlkTimeout();
    void adpAckPacket(const std::string &Data) override;
    // Answers a bad block with DLE NAK; the fifth for one block fails instead.
    void NakOut();
    void DleCollapse();
    void DleDouble();

    // Reads the work file of a send; returns its block count (the file's own).
    std::int32_t WorkFileOpenForSend();
    // The next block of the send's work file framed for the model into FFrame;
    // false when there is none.
    bool NextSendBlock();

    // The report step the block detector hands blocks to while FToReadRpt is set.
    virtual void ReadRptStep();

    TModelGroup Group() const { return FGroup; }
    bool IsSam1000() const;
    // Sends bytes on the port (EPortError when it refuses).
    void PutLine(const std::string &Bytes);
    void SendDleAck();

protected:
    void DisableDetectors() override;

private:
    std::string PrgName() const;
    comms::TSam5200Trim TrimKind() const;
    std::string IrcBroadcastExtra();
    void FrameSam5200();

    TModelGroup FGroup = TModelGroup::None;
    std::vector<std::string> FSendBlocks;
    std::size_t FSendPos = 0;
};
