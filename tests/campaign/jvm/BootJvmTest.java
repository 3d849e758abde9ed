import com.corvale.pebblemarch.PebblemarchMainActivity;
import com.corvale.pebblemarch.engine.GameRenderer;

import java.io.File;
import java.util.ArrayList;
import java.util.List;

/**
 * The first start of a new player through a real JVM (-Xcheck:jni): the renderer's natives boot the
 * game through the loading bar into the main menu, and the novice guide's first steps are followed
 * with touches sent as the activity sends them, down to the first chapter of the campaign.
 */
public final class BootJvmTest {
    private static final List<String> failures = new ArrayList<>();

    /** A look-up line of the script host: "text PATH", "expect PATH" (tests/campaign/jvm/BootProbe.cpp). */
    private static native String look(String line);

    /** The centre of a widget on screen in frame pixels, origin top left; null when it is not shown. */
    private static native float[] centreOf(String path);

    public static void main(String[] args) {
        PebblemarchMainActivity.setQuiet(true);
        PebblemarchMainActivity.loadLibrary();
        System.load(System.getProperty("campaign.probe"));

        GameRenderer.nativeInit(1280, 720);
        frames(150);
        check("the menu after the loading bar", look("expect MainUILayer;panel_bottom;btn_battle"), "");
        check("the campaign page", look("text CampaignLayout;label_tier"), "CampaignLayout;label_tier: Tier 1\n");
        check("the guide's welcome", look("text GuideDialog;label_content").startsWith("GuideDialog;label_content: Welcome"), true);

        touch(640, 360);  // touch to go on
        frames(20);
        check("the guide points at the campaign tab", look("text GuideDialog;label_content"),
              "GuideDialog;label_content: Open the campaign.\n");
        check("the back key with the guide showing", GameRenderer.nativeKeyBack(), 0);
        check("no exit dialog over the guide", look("expect AlertDialogLayer").startsWith("error: "), true);

        touchWidget("MainUILayer;panel_bottom;btn_battle");
        frames(30);
        check("the guide points at the first chapter", look("text GuideDialog;label_content"),
              "GuideDialog;label_content: Pick the first chapter.\n");
        touchWidget("CampaignLayout;item_chapter1");
        frames(30);

        File save = new File(PebblemarchMainActivity.getDataPath(), "player/player_info.db");
        check("the guide's progress saved", save.isFile(), true);
        check("status", GameRenderer.nativeStatus(), "applications=1 scenes=1 running=1");

        if (!failures.isEmpty()) {
            failures.forEach(System.err::println);
            System.exit(1);
        }
        System.out.println("BootJvmTest: menu reached and the first guide steps followed");
        System.exit(0);
    }

    private static void frames(int count) {
        for (int i = 0; i < count; i++) GameRenderer.nativeRender(1.0f / 60);
    }

    private static void touch(float x, float y) {
        GameRenderer.nativeTouchesBegin(0, x, y);
        GameRenderer.nativeRender(1.0f / 60);
        GameRenderer.nativeTouchesEnd(0, x, y);
        GameRenderer.nativeRender(1.0f / 60);
    }

    private static void touchWidget(String path) {
        float[] centre = centreOf(path);
        if (centre == null) {
            failures.add("not on screen: " + path);
            return;
        }
        touch(centre[0], centre[1]);
    }

    private static void check(String what, Object actual, Object expected) {
        if (!actual.equals(expected)) failures.add(what + ": expected <" + expected + "> but was <" + actual + ">");
    }
}
