package qv.engine;

/** The host's way back into the engine: messages queued for the main thread, from any thread. */
public final class HostBridge {
    private HostBridge() {}

    /** Queues the message `method` with one text for the scene object named `target`. */
    public static native void sendMessage(String target, String method, String text);
}
