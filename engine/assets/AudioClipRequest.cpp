/*
 * Fetches audio bytes from disk or the web, decodes them on a worker and makes the clip on the
 * main thread. A file goes straight to the worker; a web transfer must end first, and Poll then
 * hands its bytes over. A missing job_->work marks the transfer stage, and a null job_ marks a
 * request that has ended.
 */
#include "assets/AudioClipRequest.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "assets/BackgroundJob.h"
#include "assets/OggVorbis.h"
#include "base/File.h"

namespace Engine {

struct AudioClipRequest::Job {
    std::string path;  // for a "file://" url; empty when the bytes come from the web
    std::string name;
    AudioType type = AudioType::Unknown;
    qv::Bytes bytes;
    DecodedAudio decoded;
    std::string error;
    std::shared_ptr<qv::BackgroundJob> work;

    // Errors end up as text in error because nothing may be thrown out of the background work.
    void Run() {
        try {
            if (!path.empty()) {
                // With an error code the test gives false instead of throwing, so a path that
                // can't be examined also reports as no file.
                std::error_code ec;
                if (!std::filesystem::is_regular_file(path, ec))
                    throw std::runtime_error("no file " + path);
                bytes = qv::ReadFile(path);
            }
            // Only an unknown type is told by content; a stated type goes straight to the decoder.
            if (type == AudioType::Unknown && !IsOgg(bytes))
                throw std::runtime_error(name + ": not a kind of audio that can be decoded");
            decoded = DecodeOggVorbis(bytes, name);
        } catch (const std::exception& e) {
            error = e.what();
        }
        bytes = {};
    }
};

namespace {

constexpr std::string_view kFileScheme = "file://";

std::string NameOf(const std::string& url) {
    // "sounds/beep.ogg?v=2" becomes "beep.ogg?v=2", then "beep.ogg", then "beep". A name whose
    // only dot comes first, such as ".ogg", stays whole.
    std::string file = url.substr(url.find_last_of('/') + 1);
    file = file.substr(0, file.find_first_of("?#"));
    const auto dot = file.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

}  // namespace

AudioClipRequest::AudioClipRequest() = default;
AudioClipRequest::~AudioClipRequest() = default;

Ref<AudioClipRequest> AudioClipRequest::Get(const std::string& url, AudioType type) {
    Ref<AudioClipRequest> r(new AudioClipRequest());
    r->url_ = url;
    r->job_ = std::make_shared<Job>();
    r->job_->name = NameOf(url);
    r->job_->type = type;
    if (url.starts_with(kFileScheme)) {
        r->job_->path = url.substr(kFileScheme.size());
        if (r->job_->path.empty()) r->job_->path = ".";  // a folder: fails as no file
        r->StartDecoding();
    } else {
        r->web_ = WebRequest::Get(url);
        r->web_->Send();
    }
    r->Begin();
    return r;
}

std::string AudioClipRequest::url() const {
    return url_;
}

AudioClip* AudioClipRequest::audioClip() {
    Complete();
    return clip_.Get();
}

std::string AudioClipRequest::error() {
    Complete();
    return error_;
}

void AudioClipRequest::StartDecoding() {
    // The work holds the job, so decoding can finish even if the request is dropped. The job holds
    // the work too, a cycle that ends when BackgroundJob clears its function after running it.
    auto job = job_;
    job->work = std::make_shared<qv::BackgroundJob>([job] { job->Run(); });
    qv::BackgroundJob::Start(job->work);
}

void AudioClipRequest::Poll() {
    if (!job_) return;
    if (!job_->work) {
        // The transfer fills the first nine tenths of the progress; the rest is left for decoding.
        if (!web_->isDone()) return SetProgress(web_->downloadProgress() * 0.9f);
        if (!web_->error().empty()) {
            error_ = url_ + ": " + web_->error();
            job_ = nullptr;
            web_ = nullptr;
            return Done();
        }
        // The bytes must be in place before the work is queued, since a worker may start at once.
        job_->bytes = web_->data();
        web_ = nullptr;
        StartDecoding();
        return;
    }
    if (job_->work->Done()) Apply();
}

void AudioClipRequest::Finish() {
    if (!job_) return Done();
    if (!job_->work) {
        // The transfer runs on its own thread; nothing to do but wait for it.
        while (!web_->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Poll();
        // Poll has either started the decoding or, after a failed transfer, ended the request and
        // cleared job_.
        if (!job_) return;
    }
    job_->work->Wait();
    Apply();
}

void AudioClipRequest::Apply() {
    auto job = std::move(job_);
    if (job->error.empty())
        clip_ = AudioClip::FromSamples(job->name, job->decoded.channels, job->decoded.frequency,
                                       std::move(job->decoded.samples));
    else
        error_ = job->error;
    Done();
}

}  // namespace Engine
