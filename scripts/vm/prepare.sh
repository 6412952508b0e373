#!/usr/bin/env bash
# What the VM lane boots, made in DIR (the build tree's vm folder): Debian's own
# kernel, from the package behind linux-image-amd64, and a small initramfs of
# busybox-static, the kernel's virtio, 9p and overlay modules and ./init. Both
# packages are downloaded and unpacked there, not installed: a kernel installed on
# the host would run its boot hooks there, and the host needs none of it. What is
# there already is kept; the initramfs is packed anew each time.
#   prepare.sh DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dir=${1:?DIR}
mkdir -p "$dir/debs"
cd "$dir"

kernel_package() {
  apt-cache depends linux-image-amd64 2>/dev/null |
    sed -n 's/^ *Depends: \(linux-image-[^ ]*\)$/\1/p' | head -n1
}
download() { # PACKAGE: into debs/, unless there
  ls debs/"$1"_*.deb >/dev/null 2>&1 && return 0
  (cd debs && apt-get download "$1" >/dev/null 2>&1)
}
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
kpkg=$(kernel_package)
if [ -z "$kpkg" ] || ! download "$kpkg" || ! download busybox-static; then
  # Package lists that are missing or older than the archive.
  $sudo apt-get update -qq
  kpkg=$(kernel_package)
  [ -n "$kpkg" ] || { echo "VM lane: no kernel package behind linux-image-amd64" >&2; exit 1; }
  (cd debs && { ls "$kpkg"_*.deb >/dev/null 2>&1 || apt-get download "$kpkg"; } &&
    { ls busybox-static_*.deb >/dev/null 2>&1 || apt-get download busybox-static; })
fi

if [ ! -f kernel/.unpacked ] || [ ! -f kernel/.from-"$kpkg" ] || [ ! -f busybox/bin/busybox ]; then
  rm -rf kernel busybox
  mkdir kernel busybox
  dpkg-deb -x debs/"$kpkg"_*.deb kernel
  dpkg-deb -x debs/busybox-static_*.deb busybox
  touch kernel/.unpacked kernel/.from-"$kpkg"
fi
kver=$(find kernel/lib/modules -mindepth 1 -maxdepth 1 -printf "%f\n" | head -n1)
cp "kernel/boot/vmlinuz-$kver" vmlinuz

# The modules /init loads, in the order it loads them, flat in /lib/modules.
rm -rf initramfs
mkdir -p initramfs/bin initramfs/lib/modules
cp busybox/bin/busybox initramfs/bin/
cp "$here/init" initramfs/init
chmod +x initramfs/init
mods=kernel/lib/modules/$kver/kernel
for m in drivers/virtio/virtio_ring drivers/virtio/virtio drivers/virtio/virtio_pci_modern_dev \
  drivers/virtio/virtio_pci_legacy_dev drivers/virtio/virtio_pci net/9p/9pnet net/9p/9pnet_virtio \
  fs/netfs/netfs fs/fscache/fscache fs/9p/9p fs/overlayfs/overlay; do
  f=$mods/$m.ko
  [ -f "$f" ] || f=$(ls "$f".* 2>/dev/null | head -n1)
  [ -f "$f" ] || { echo "VM lane: module $m missing in kernel $kver" >&2; exit 1; }
  case "$f" in
    *.xz) xz -dc "$f" >"initramfs/lib/modules/$(basename "$m").ko" ;;
    *.zst) zstd -qdc "$f" >"initramfs/lib/modules/$(basename "$m").ko" ;;
    *) cp "$f" "initramfs/lib/modules/$(basename "$m").ko" ;;
  esac
  basename "$m" >>initramfs/lib/modules/order
done
(cd initramfs && find . | ../busybox/bin/busybox cpio -o -H newc 2>/dev/null | gzip -6) >initramfs.cpio.gz
echo "VM lane: kernel $kver ($kpkg), initramfs $(du -h initramfs.cpio.gz | cut -f1)"
