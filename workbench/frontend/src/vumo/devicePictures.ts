import kv3 from "@/assets/devices/kv3.svg";
import lg1 from "@/assets/devices/lg1.svg";
import n27 from "@/assets/devices/n27.svg";
import n45 from "@/assets/devices/n45.svg";
import qx2 from "@/assets/devices/qx2_0.svg";
import qx2OneDamper from "@/assets/devices/qx2_1.svg";
import t03 from "@/assets/devices/t03.svg";
import unknownCentral from "@/assets/devices/unknown_central.svg";
import unknownModule from "@/assets/devices/unknown_module.svg";
import vr2 from "@/assets/devices/vr2.svg";

/** The addresses of the product drawings. All are 4:3 and suit a dark as well as a light background. */
export const devicePictures = {
  VR2: vr2,
  KV3: kv3,
  LG1: lg1,
  N27: n27,
  N45: n45,
  T03: t03,
  QX2: qx2,
  "QX2-1": qx2OneDamper,
  unknownCentral,
  unknownModule,
} as const;
