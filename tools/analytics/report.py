"""The funnel as one picture (matplotlib, Debian's python3-matplotlib, drawn without a display):
per race level the players who started and won it, with the stuck and switch-spamming players and
the drop from the level before; below it the zoo's steps and the spirit animals."""
import funnel


def draw(dir_, path):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    data = funnel.collect(dir_)
    fig, (top, zoo, spirits) = plt.subplots(3, 1, figsize=(9, 10), gridspec_kw={"height_ratios": [3, 1.4, 1.4]})
    fig.suptitle("Wildlane funnel: players per step", fontsize=14)

    levels = data["levels"]
    x = [r["level"] for r in levels]
    width = 0.2
    top.bar([v - 1.5 * width for v in x], [r["started"] for r in levels], width, label="started", color="#4c78a8")
    top.bar([v - 0.5 * width for v in x], [r["won"] for r in levels], width, label="won", color="#59a14f")
    top.bar([v + 0.5 * width for v in x], [r["stuck"] for r in levels], width, label="stuck (race of 90 s or more)", color="#e15759")
    top.bar([v + 1.5 * width for v in x], [r["spam"] for r in levels], width, label="spammed switches (30+)", color="#f28e2b")
    for r in levels:
        if r["drop"] != "":
            share = round(float(r["drop"]) * 100)
            top.annotate(f"-{share}%" if share > 0 else f"+{-share}%" if share < 0 else "0%", (r["level"] - 1.5 * width, r["started"]), textcoords="offset points",
                         xytext=(0, 4), ha="center", fontsize=8, color="#333333")
    top.set_xlabel("race level (the share over a bar: players of the level before who did not start it)")
    top.set_ylabel("players")
    top.set_xticks(x)
    top.legend(fontsize=8, loc="upper right")
    top.set_title("Race levels", fontsize=11)

    steps = data["zoo"]
    zoo.bar([r["step"] for r in steps], [r["players"] for r in steps], 0.4, color="#b07aa1")
    zoo.set_ylabel("players")
    zoo.set_title("Zoo: fed an animal, then the zoo level an animal reached", fontsize=11)
    if not steps:
        zoo.text(0.5, 0.5, "no zoo events yet", ha="center", va="center", transform=zoo.transAxes)

    pets = data["spirits"]
    labels = [str(r["spirit"]) for r in pets]
    bottom = [0] * len(pets)
    for key, colour, label in (("free", "#76b7b2", "free first use"), ("rewarded", "#edc948", "after a rewarded ad"),
                               ("use_now", "#9c755f", "taken from the new-spirit popup")):
        values = [r[key] for r in pets]
        spirits.bar(labels, values, 0.4, bottom=bottom, color=colour, label=label)
        bottom = [b + v for b, v in zip(bottom, values)]
    spirits.set_xlabel("spirit animal (index)")
    spirits.set_ylabel("players")
    spirits.set_title("Spirit animals", fontsize=11)
    if pets:
        spirits.legend(fontsize=8, loc="upper right")
    else:
        spirits.text(0.5, 0.5, "no spirit-animal events yet", ha="center", va="center", transform=spirits.transAxes)
    for ax in (top, zoo, spirits):
        ax.yaxis.get_major_locator().set_params(integer=True)
    fig.tight_layout()
    fig.savefig(path, dpi=80)
    plt.close(fig)
    print(f"analytics: funnel drawn into {path}")
