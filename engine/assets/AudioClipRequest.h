#pragma once
// An audio clip fetched from a url and decoded off the main thread. A "file://" url is read from
// disk by the worker: the rest of the url is a plain path (a relative one from the working
// folder), so it needs no escaping. Any other url goes through a web request. The clip is made
// on the main thread in a later frame; reading audioClip or error before then finishes the
// request at once. A failure leaves no clip and says why in error ("" on success); the clip is
// named after the url's file name without its extension.
#include <memory>
#include <string>

#include "assets/AudioClip.h"
#include "net/WebRequest.h"
#include "scene/AsyncOperation.h"

namespace Engine {

// How to read the bytes: Unknown tells by their content. Only Ogg Vorbis is decoded here.
enum class AudioType { Unknown = 0, OggVorbis = 1 };

class AudioClipRequest : public AsyncOperation {
public:
    ~AudioClipRequest() override;
    static Ref<AudioClipRequest> Get(const std::string& url, AudioType type);
    QV_PROPERTY std::string url() const;
    QV_PROPERTY AudioClip* audioClip();
    QV_PROPERTY std::string error();

protected:
    void Poll() override;
    void Finish() override;

private:
    struct Job;
    AudioClipRequest();
    void StartDecoding();
    void Apply();
    std::shared_ptr<Job> job_;
    Ref<WebRequest> web_;
    Ref<AudioClip> clip_;
    std::string url_, error_;
};

}  // namespace Engine
