package com.corvale.pebblemarch.engine;

import java.util.concurrent.LinkedBlockingQueue;
import java.util.concurrent.TimeUnit;

/**
 * The engine's renderer: owns the one game thread. Every native call into the game runs on it;
 * other threads hand their work over with queueEvent, and it runs before the next frame.
 */
public final class GameRenderer implements Runnable {
    // Called when a GL surface exists: the first time it starts the game, later it repairs it.
    public static native void nativeInit(int width, int height);
    // One frame of dt seconds; false once the game has ended.
    public static native boolean nativeRender(float dt);
    // Touches in surface pixels, y down.
    public static native void nativeTouchesBegin(int id, float x, float y);
    public static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchesEnd(int id, float x, float y);
    public static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);
    // The back key; answers what the running scene answered (-1 without one).
    public static native int nativeKeyBack();
    public static native void nativeOnPause();
    public static native void nativeOnResume();
    // "applications=N scenes=N running=0|1": what the game has built so far, for hosts and checks.
    public static native String nativeStatus();
    /**
     * One line of the game's script console (frames, wait, tap, touch, expect, text, guide, dump,
     * screenshot, command, quit), run at once on the game thread. Answers what it printed, or the
     * reason it failed after the prefix "error: ".
     */
    public static native String nativeConsoleLine(String line);

    private final LinkedBlockingQueue<Runnable> events = new LinkedBlockingQueue<>();
    private final int width;
    private final int height;
    private final long frameLimit;
    private final boolean paced;
    private volatile boolean stopRequested;
    private volatile boolean paused;
    private Thread thread;
    private long framesDrawn;

    /** frameLimit 0 runs until the game ends or stop() is called; paced sleeps to 60 frames a second. */
    public GameRenderer(int width, int height, long frameLimit, boolean paced) {
        this.width = width;
        this.height = height;
        this.frameLimit = frameLimit;
        this.paced = paced;
    }

    public void start() {
        thread = new Thread(this, "pebblemarch-game");
        thread.start();
    }

    public void join() throws InterruptedException {
        if (thread != null) thread.join();
    }

    public void stop() {
        stopRequested = true;
        queueEvent(() -> { });
    }

    public long getFramesDrawn() {
        return framesDrawn;
    }

    public void queueEvent(Runnable event) {
        events.add(event);
    }

    /** Runs event on the game thread and waits for it; to be called from another thread. */
    public void runAndWait(Runnable event) throws InterruptedException {
        final Object done = new Object();
        final boolean[] finished = {false};
        queueEvent(() -> {
            try {
                event.run();
            } finally {
                synchronized (done) {
                    finished[0] = true;
                    done.notifyAll();
                }
            }
        });
        synchronized (done) {
            while (!finished[0]) done.wait();
        }
    }

    /** The GL surface was lost and made again: the game repairs what it held. */
    public void recreateSurface() {
        queueEvent(() -> nativeInit(width, height));
    }

    public void onPause() {
        queueEvent(() -> {
            if (paused) return;
            paused = true;
            nativeOnPause();
        });
    }

    public void onResume() {
        queueEvent(() -> {
            if (!paused) return;
            paused = false;
            nativeOnResume();
        });
    }

    @Override
    public void run() {
        nativeInit(width, height);
        final long intervalNanos = 1_000_000_000L / 60;
        long last = System.nanoTime();
        while (!stopRequested && (frameLimit == 0 || framesDrawn < frameLimit)) {
            drainEvents();
            if (stopRequested) break;
            if (paused) {
                waitForEvent(intervalNanos);
                last = System.nanoTime();
                continue;
            }
            long now = System.nanoTime();
            // A paced host measures real frame time; an unpaced one steps exactly 1/60 s.
            float dt = paced ? (now - last) / 1e9f : 1.0f / 60;
            last = now;
            if (!nativeRender(dt)) break;
            framesDrawn++;
            if (paced) {
                long spare = intervalNanos - (System.nanoTime() - now);
                if (spare > 0) waitForEvent(spare);
            }
        }
        drainEvents();
    }

    private void drainEvents() {
        Runnable event;
        while ((event = events.poll()) != null) event.run();
    }

    private void waitForEvent(long nanos) {
        try {
            Runnable event = events.poll(nanos, TimeUnit.NANOSECONDS);
            if (event != null) event.run();
        } catch (InterruptedException e) {
            stopRequested = true;
        }
    }
}
